#pragma once
// The readable full name of a C++ type ("BaseGameModel", "pf::Sprite"), for log lines and for the
// root view's check of the classes it is given.
#include <string>
#include <typeinfo>

std::string className(const std::type_info& type);
// The readable full name of the class's direct base class, read from the type's run-time type
// information (its first direct base when it has several); "" when the class has no base.
std::string directBaseName(const std::type_info& type);
