#include "engine/ui/Text.h"

namespace engine {

void Text::Awake() {
    Graphic::Awake();
}
float Text::preferredWidth() {
    return 0;
}
float Text::preferredHeight() {
    return 0;
}
float Text::PreferredHeightForWidth(float) {
    return 0;
}
const std::vector<UIVertex>& Text::GetMesh() {
    return _vertices;
}
bool Text::NeedsRebuild() {
    return _dirty;
}
void Text::Rebuild() {
    _vertices.clear();
    ModifyMesh(_vertices);
}
Texture* Text::TextureForQuad(int) const {
    return nullptr;
}

}  // namespace engine
