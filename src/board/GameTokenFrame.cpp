#include "board/GameTokenFrame.h"

#include "board/GameToken.h"
#include "engine/core/SceneObject.h"

void GameTokenFrame::AttachToken(GameToken* token) {
    Token = token;
    if (!token) return;
    token->gameObject().SetParent(&gameObject(), true);
    token->Frame = this;
}

void GameTokenFrame::DetachToken() {
    if (Token) {
        Token->gameObject().SetParent(gameObject().parent(), true);
        if (Token->Frame == this) Token->Frame = nullptr;
    }
    Token = nullptr;
}

void GameTokenFrame::ReturnTokenToOriginalPosition() {
    if (Token) Token->transform().localPosition = {0, 0, -1};
}
