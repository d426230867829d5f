// Lays out arbitrary bytes as an interface text with rich-text tags, wrapped in a small rectangle, with
// best fit on and off. Whatever the bytes, layout never crashes and the mesh stays six vertices a quad.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Text* text = [] {
        engine::Log::SetEchoToStderr(false);
        engine::SceneManager::CreateEmptyScene("Fuzz");
        auto* t = engine::SceneObject::Create("Text")->AddComponent<engine::Text>();
        t->Font = engine::Font::Default();
        t->LayoutRect()->SizeDelta = {300, 120};
        return t;
    }();
    if (!text->Font) return 0;
    text->Content.assign(reinterpret_cast<const char*>(data), size);
    text->FontSize = size > 0 ? 6 + data[0] % 60 : 14;
    text->ResizeTextForBestFit = size > 1 && (data[1] & 1);
    text->AlignByGeometry = size > 1 && (data[1] & 2);
    if (text->GetMesh().size() % 6 != 0) std::abort();
    (void)text->PreferredWidth();
    (void)text->PreferredHeight();
    return 0;
}
