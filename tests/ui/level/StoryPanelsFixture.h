#pragma once
// Panels of the story on the headless engine with the baked pictures: a level flow that only holds a
// level's data, and the "InGame" and "Overlay" containers the level screen would give them.
#include <deque>
#include <memory>
#include <string>

#include "board/GameToken.h"
#include "board/IdleLevelFlow.h"
#include "board/LevelData.h"
#include "ui/PanelFixture.h"
#include "ui/level/MessageData.h"
#include "ui/level/MessageQueue.h"
#include "ui/level/StoryText.h"

namespace uistory {

using Type = GameToken::TypeEnum;
using Face = GameToken::FaceType;

// The level flow as the panels see it: only the level data is read.
class StoryFlow : public IdleLevelFlow {
public:
    LevelData* GetLevelData() override { return Data.get(); }

    std::unique_ptr<LevelData> Data = std::make_unique<LevelData>("level01", 10, false, "", "");
};

class StoryPanels : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        flow.Data->Messages = std::make_shared<MessageQueue>();
        flow.Data->IntroSegment = std::make_shared<std::deque<StoryText>>();
        flow.Data->OutroSegment = std::make_shared<std::deque<StoryText>>();
        inGame = factory.CreateContainer(Root(), "InGame");
        overlay = factory.CreateContainer(Root(), "Overlay");
    }
    // Every animator, for as long as the chat's own runs too.
    void Settle(float seconds = 2) {
        for (int i = 0; i < int(seconds * 60); ++i) Frame();
    }
    void AddMessages(int count) {
        const Type kinds[] = {Type::Circle, Type::Square, Type::Hexa, Type::Triangle};
        for (int i = 0; i < count; ++i)
            flow.Data->Messages->Add(
                MessageData(kinds[i % 4], Face::Speaking, "message " + std::to_string(i)));
        flow.Data->Messages->Reset();
    }

    StoryFlow flow;
    engine::CanvasGroup* inGame = nullptr;
    engine::CanvasGroup* overlay = nullptr;
};

}  // namespace uistory
