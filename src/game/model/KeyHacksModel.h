#pragma once
// Developer keyboard shortcuts that change the game's state (stars, coins, completion, clock
// speed). They work only while `release` of the model is false. Built by the model's start-up and
// reached as the model's `keyHacks`; the stage's key presses reach it through keyDownHandler.
#include <functional>

class Model;

class KeyHacksModel {
public:
    // Disposes the graphics context (the "W" shortcut); the shell fills it in.
    static std::function<void()> disposeContext;

    KeyHacksModel();

    // One key press with its key code and the modifiers held.
    void keyDownHandler(int keyCode, bool ctrl, bool alt);

private:
    Model* model_ = nullptr;
};
