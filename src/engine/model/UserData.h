#pragma once
// One friend of the player as the friend-picker shows it: ids in the game and on the social network,
// a short upper-cased name and the picker's selection mark. The friends model's lists own them.
#include <string>

class UserData {
public:
    std::string id;
    std::string fid;
    bool selected = false;
    std::string profile_image_name;
    std::string invitable_friend_profile_pic_url;

    // Keep the first 8 characters of the value, upper-cased, so names fit the picker's tiles.
    const std::string& set_name(const std::string& value);
    const std::string& get_name() const { return _name; }
    const std::string& set_lastname(const std::string& value);
    const std::string& get_lastname() const { return _lastname; }

    // The first `count` characters of a UTF-8 text with its ASCII letters upper-cased; a character
    // beyond ASCII is kept whole and as it is.
    static std::string shortUpper(const std::string& value, std::size_t count = 8);

private:
    std::string _name;
    std::string _lastname;
};
