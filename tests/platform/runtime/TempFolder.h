/*
 * Creates a uniquely named directory on construction and deletes the tree on destruction, so a
 * test only needs to keep the object in scope.
 */
#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// fixture goes away.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw-services-XXXXXX").string();
        // mkdtemp overwrites the six X's inside pattern, so on success pattern itself holds the
        // real path.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void put(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

private:
    std::string path_;
};
