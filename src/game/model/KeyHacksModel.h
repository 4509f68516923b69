#pragma once
// Developer keyboard shortcuts that change the game's state (stars, coins, completion, clock
// speed). They work only while `release` of the model is false. Built by the model's start-up and
// reached as the model's `keyHacks`; the stage's key presses reach it through keyDownHandler.
#include <functional>

class Model;

namespace pf {
class Event;
class Stage;
}  // namespace pf

class KeyHacksModel {
public:
    // Listens to the key presses of the running application's stage, when there is one.
    KeyHacksModel();
    ~KeyHacksModel();
    KeyHacksModel(const KeyHacksModel&) = delete;
    KeyHacksModel& operator=(const KeyHacksModel&) = delete;

    // One key press with its key code and the modifiers held.
    void keyDownHandler(int keyCode, bool ctrl, bool alt);

private:
    void onKeyDown(pf::Event& event);

    Model* model_ = nullptr;
    pf::Stage* stage_ = nullptr;
};
