/*
 * Links a cell and its token in both directions, moving the token's scene object along with the
 * pointers.
 */
#include "board/GameTokenFrame.h"

#include "board/GameToken.h"
#include "engine/core/SceneObject.h"

void GameTokenFrame::AttachToken(GameToken* token) {
    Token = token;
    if (!token) return;
    token->SceneObject().SetParent(&SceneObject(), true);
    token->Frame = this;
}

void GameTokenFrame::DetachToken() {
    if (Token) {
        Token->SceneObject().SetParent(SceneObject().Parent(), true);
        // A token already attached to another cell keeps that newer link.
        if (Token->Frame == this) Token->Frame = nullptr;
    }
    Token = nullptr;
}

void GameTokenFrame::ReturnTokenToOriginalPosition() {
    if (Token) Token->Transform().LocalPosition = {0, 0, -1};
}
