#pragma once
// The base of the model root: the screen requests (start a level, back to the lobby, the level
// selector) and the notice that the player's data is ready. The root view creates the one model
// through its model class; the model keeps itself in the static instance for the whole run.
// A model class names its direct base in `super` (checked by the root view).
#include "signals/Signal0.h"
#include "signals/Signal1.h"

class BaseGameModel {
public:
    BaseGameModel();
    virtual ~BaseGameModel();
    BaseGameModel(const BaseGameModel&) = delete;
    BaseGameModel& operator=(const BaseGameModel&) = delete;

    // The model; set by the constructor.
    static BaseGameModel* instance;

    // A level is ready to be played (the level id); the root view shows the level screen.
    Signal1<int> s_level_start;
    Signal0 go_to_lobby;
    Signal0 go_to_level_selector;
    // The player's data is ready; raised once after the login.
    Signal0 s_userDataReady;
    // Load progress of the model's own data; kept for models that report it.
    Signal1<double> s_loadProgress;
    Signal0 s_loadComplete;

    bool userDataReady = false;
    int currentLevelId = 0;

    // Stores the id and raises s_level_start.
    virtual void startLevel(int id);

private:
    // First listener of s_userDataReady, so later listeners already see userDataReady set.
    void onUserDataReady();
};
