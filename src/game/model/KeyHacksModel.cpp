/*
 * Turns key presses on the application's stage into direct changes of the model, the clock or the
 * application. The stage's event goes through onKeyDown, which drops what is not a keyboard event,
 * to keyDownHandler, which picks the action by key code. The model pointer is taken at
 * construction, so the model instance must be set before then.
 */
#include "game/model/KeyHacksModel.h"

#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/display/KeyboardEvent.h"

KeyHacksModel::KeyHacksModel() : model_(Model::instance) {
    if (pf::Application* app = pf::Application::current()) {
        stage_ = &app->stage();
        stage_->addEventListener(pf::KeyboardEvent::KEY_DOWN, this, &KeyHacksModel::onKeyDown);
    }
}

KeyHacksModel::~KeyHacksModel() {
    // The stage may have gone with its application; comparing addresses first avoids calling into
    // it.
    if (stage_ && pf::Application::current() && &pf::Application::current()->stage() == stage_) {
        stage_->removeEventListener(pf::KeyboardEvent::KEY_DOWN, this, &KeyHacksModel::onKeyDown);
    }
}

void KeyHacksModel::onKeyDown(pf::Event& event) {
    if (auto* key = pf::KeyboardEvent::from(event)) keyDownHandler(int(key->keyCode()), key->ctrlKey(), key->altKey());
}

void KeyHacksModel::keyDownHandler(int keyCode, bool ctrl, bool alt) {
    // Tested on every press, so a change of release takes effect at once although the listener
    // stays registered.
    if (Model::release || !model_) return;
    pf::Juggler& clock = pf::Juggler::main();
    switch (keyCode) {
        case 49:
        case 50:
        case 51:
            // Codes 49 to 51 are the digits 1 to 3, so subtracting 48 gives the digit itself: 50
            // passes 2.
            if (model_->levels) model_->levels->unlockNext(keyCode - 48);
            break;
        case 65:
            // This shortcut and the next need Ctrl and Alt together; the others react to the key
            // whatever modifiers are held.
            if (ctrl && alt && model_->level) model_->level->s_puzzle_complete.dispatch();
            break;
        case 87:
            if (ctrl && alt && pf::Application::current()) pf::Application::current()->loseContext();
            break;
        case 67:
            if (model_->player) model_->player->incrementCoins(1000);
            break;
        case 85:
            if (model_->levels) model_->levels->unlockAllHack();
            break;
        case 73:
            if (model_->levels) model_->levels->unlockAllGroupsHack();
            break;
        case 79:
            // A toggle between slow and normal speed. From the fast speed 10 it goes straight to
            // 0.2, and the shortcut below likewise goes from 0.2 to 10.
            clock.setTimeScale(clock.timeScale() == 0.2 ? 1.0 : 0.2);
            break;
        case 71:
            clock.setTimeScale(clock.timeScale() == 10 ? 1.0 : 10.0);
            break;
        default:
            break;
    }
}
