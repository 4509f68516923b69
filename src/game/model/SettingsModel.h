#pragma once
// A thin front over the settings map of the save file: each write goes to the save model, which
// rewrites the file at once. Built by the model's start-up right after the save model.
#include <string>

class SaveModel;

class SettingsModel {
public:
    // Takes the save model of the model root, which must already exist.
    SettingsModel();

    void setItem(const std::string& key, const std::string& value);
    std::string getItem(const std::string& key) const;

private:
    SaveModel* saves_ = nullptr;
};
