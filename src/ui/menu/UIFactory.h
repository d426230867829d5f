#pragma once
// Builds every interface element of the game in code with the game's defaults: the "UI" layer, canvas
// scaling to the reference resolution by height, Config's fonts and text colour, middle-centre text,
// pictures that keep their aspect and ignore the pointer unless made into buttons. One shared instance
// for the whole run; the elements it creates belong to their parents.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
class Transform;
class CanvasGroup;
class Text;
class Button;
}  // namespace engine

class CurvedText;

class UIFactory {
public:
    static UIFactory& GetInstance();

    engine::CanvasGroup* CreateCanvas(const std::string& canvasName);
    engine::CanvasGroup* CreateContainer(engine::Transform* parentTransform, const std::string& name,
                                         bool interactable = true, bool raycastTarget = false);

    engine::SceneObject* PrepareImage(engine::Transform* parentTransform, const std::string& panelName,
                                      engine::Vector3 anchoredPosition, engine::Vector2 anchorMin,
                                      engine::Vector2 anchorMax, engine::Vector2 pivot,
                                      engine::SpritePtr sprite);
    engine::SceneObject* PrepareImage(engine::Transform* parentTransform, const std::string& panelName,
                                      engine::Vector3 anchoredPosition, engine::SpritePtr sprite);
    engine::SceneObject* PrepareImage(engine::Transform* parentTransform, const std::string& panelName,
                                      engine::Vector3 anchoredPosition);
    std::vector<engine::SceneObject*> PrepareImagesAssembly(engine::Transform* parentTransform,
                                                            const std::string& panelName,
                                                            engine::Vector3 anchoredPosition,
                                                            const std::vector<engine::SpritePtr>& sprites);

    engine::Text* PrepareText(engine::Transform* parentTransform, const std::string& panelName, int fontSize,
                              engine::Vector3 anchoredPosition, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Color textColor);
    engine::Text* PrepareText(engine::Transform* parentTransform, const std::string& label,
                              const std::string& panelName, int fontSize, engine::Vector3 anchoredPosition,
                              engine::Vector2 size, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              engine::Color textColor);
    CurvedText* PrepareCurvedText(engine::Transform* parentTransform, const std::string& panelName,
                                  int fontSize, int angle, float letterSpacing,
                                  engine::Vector3 anchoredPosition, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax, engine::Vector2 pivot);
    engine::Text* PrepareFittedText(engine::Transform* parentTransform, const std::string& label,
                                    int fontSize);

    engine::Button* MakeButton(engine::SceneObject* obj, std::function<void()> callback);

    // A picture delivered as one or two sprites, stacked into one full-screen object; splashHeight
    // receives the sum of the parts' heights (callers pass 0).
    engine::SceneObject* CreateImageAssemblyCanvasGroup(float& splashHeight,
                                                        const std::string& imageAssemblyName,
                                                        engine::Transform* parentTransfrom,
                                                        const std::vector<engine::SpritePtr>& splashSprites);

private:
    UIFactory() = default;
    engine::SceneObject* NewUIObject(engine::Transform* parent, const std::string& name);
};
