#pragma once
// The readable full name of a C++ type ("BaseGameModel", "pf::Sprite"), for log lines and for the
// root view's check of the classes it is given.
#include <string>
#include <typeinfo>

std::string className(const std::type_info& type);
