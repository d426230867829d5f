#pragma once
// The real "Menu" scene, headless at 1080 x 1920 with the baked data, stepped frame by frame: the menu's
// controller, its screens and the pointer events that reach it through the canvas's collider.
#include <string>

#include "app/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/IPointerHandler.h"
#include "engine/physics/PointerEventDispatcher.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "ui/PanelFixture.h"
#include "ui/menu/MenuController.h"

class MenuFixture : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        app::RegisterScenes(app::CommandLine{});
    }
    void TearDown() override {
        CustomSceneManager::ResetForTests();
        engine::PointerEventDispatcher::Reset();
        PanelFixture::TearDown();
        Config::AudioManager = nullptr;
        Config::OpensCounter = nullptr;
        Config::GuiCamera = nullptr;
        Config::Background = nullptr;
    }

    // Opens the menu as a scene change would (no splash), or as the first scene of the run (splash).
    MenuController* OpenMenu(bool firstScene = false,
                             CustomSceneManager::Flag flag = CustomSceneManager::Flag::None) {
        CustomSceneManager::ResetForTests();
        if (firstScene) {
            engine::SceneManager::LoadSceneNow("Menu");
        } else {
            CustomSceneManager::LoadScene("Menu", flag);
            Frames(1);
        }
        Frames(1);
        engine::SceneObject* canvas = engine::SceneObject::FindGlobal("Menu");
        return canvas ? canvas->GetComponent<MenuController>() : nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Application::Get()->RunFrame();
    }
    void Seconds(float seconds) { Frames(int(seconds * 30) + 1); }

    // A press, drags through the given x positions (screen pixels) and a release at the last one.
    static void Drag(MenuController& menu, std::initializer_list<float> xs) {
        engine::PointerEventData data;
        auto at = [&](float x) {
            data.Position = {x, 900};
            return data;
        };
        const float* x = xs.begin();
        menu.OnPointerDown(at(*x));
        for (++x; x != xs.end(); ++x) menu.OnPointerDrag(at(*x));
        menu.OnPointerUp(at(*(xs.end() - 1)));
    }
};
