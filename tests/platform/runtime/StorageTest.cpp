/*
 * Tests file storage, package reads, the application descriptor and device facts against a
 * temporary folder. The storage and package folders are process-wide settings, so the fixture
 * points storage at its own folder and resets both afterwards. Log lines are captured as well,
 * because some cases check that a refusal is reported and that ordinary work stays silent.
 */
#include "TempFolder.h"

#include "platform/runtime/AppDescriptor.h"
#include "platform/runtime/AppPackage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
        pf::AppStorage::setFolder(dir.path());
    }
    void TearDown() override {
        // The hook is static and would make atomic writes fail in later tests if it stayed set.
        pf::AppStorage::setBeforeRenameHook(nullptr);
        pf::AppStorage::setFolder("");
        pf::AppPackage::setFolder("");
        pf::setLogHook(previous_);
        pf::setLogQuiet(false);
    }
    TempFolder dir;
    std::vector<std::string> lines;

private:
    std::function<void(const std::string&)> previous_;
};

TEST_F(Storage, WritesReadsAndReplacesFilesInItsFolder) {
    EXPECT_FALSE(pf::AppStorage::exists("jigsawTrindleSaveNew.dat"));
    EXPECT_FALSE(pf::AppStorage::read("jigsawTrindleSaveNew.dat"));
    // The length is given because the third byte is zero; without it the string would end after
    // two bytes.
    const std::string bytes("\x78\x9c\0\xff", 4);
    ASSERT_TRUE(pf::AppStorage::writeAtomic("jigsawTrindleSaveNew.dat", bytes));
    EXPECT_TRUE(pf::AppStorage::exists("jigsawTrindleSaveNew.dat"));
    EXPECT_EQ(pf::AppStorage::read("jigsawTrindleSaveNew.dat"), bytes);
    ASSERT_TRUE(pf::AppStorage::writeAtomic("jigsawTrindleSaveNew.dat", "second"));
    EXPECT_EQ(pf::AppStorage::read("jigsawTrindleSaveNew.dat"), "second");
    // Cached downloads keep their folders.
    ASSERT_TRUE(pf::AppStorage::write("game/textures/thumbs/a.png", "png"));
    // The query is dropped from the name, so a file saved as a.png is found under its versioned
    // address.
    EXPECT_EQ(pf::AppStorage::read("game/textures/thumbs/a.png?v=6.1"), "png");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("game/textures/thumbs/a.png")));
    ASSERT_TRUE(pf::AppStorage::rename("jigsawTrindleSaveNew.dat", "jigsawTrindleSaveNew.dat.damaged"));
    EXPECT_FALSE(pf::AppStorage::exists("jigsawTrindleSaveNew.dat"));
    EXPECT_TRUE(pf::AppStorage::remove("jigsawTrindleSaveNew.dat.damaged"));
    // Nothing above logs, not even reading a file that does not exist yet.
    EXPECT_TRUE(lines.empty());
}

TEST_F(Storage, AtomicWriteFailingBeforeItsRenameKeepsTheOldFile) {
    ASSERT_TRUE(pf::AppStorage::writeAtomic("save.dat", "old content"));
    // Returning true makes the write fail just before its rename. The old file must survive, the
    // temporary one must be gone, and one line must be logged.
    pf::AppStorage::setBeforeRenameHook([] { return true; });
    EXPECT_FALSE(pf::AppStorage::writeAtomic("save.dat", "new content that never lands"));
    EXPECT_EQ(pf::AppStorage::read("save.dat"), "old content");
    EXPECT_FALSE(std::filesystem::exists(dir.file("save.dat.tmp")));
    ASSERT_EQ(lines.size(), 1u);
    // A temporary file left by a crash does not stop the next write.
    pf::AppStorage::setBeforeRenameHook(nullptr);
    // Puts a leftover where the next write makes its own temporary file; it has to be overwritten
    // rather than taken as a reason to fail.
    dir.put("save.dat.tmp", "half written");
    EXPECT_TRUE(pf::AppStorage::writeAtomic("save.dat", "new"));
    EXPECT_EQ(pf::AppStorage::read("save.dat"), "new");
}

TEST_F(Storage, RefusesNamesThatLeaveTheFolder) {
    // Covers climbing out at the start, an absolute path, and climbing out midway: a/../../b goes
    // down one level and up two.
    for (const char* bad : {"../outside.dat", "/tmp/outside.dat", "a/../../b", ""}) {
        EXPECT_FALSE(pf::AppStorage::write(bad, "x")) << bad;
        EXPECT_FALSE(pf::AppStorage::writeAtomic(bad, "x")) << bad;
        EXPECT_FALSE(pf::AppStorage::read(bad)) << bad;
        EXPECT_FALSE(pf::AppStorage::exists(bad)) << bad;
    }
    // Looks at the disk itself, so a write that landed outside while reporting failure would still
    // be caught.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "outside.dat"));
    EXPECT_FALSE(lines.empty());
}

TEST_F(Storage, PackageReadsIgnoreVersionQueries) {
    dir.put("pkg/game/xml/xps.xml", "<xps/>");
    pf::AppPackage::setFolder(dir.file("pkg"));
    EXPECT_TRUE(pf::AppPackage::exists("game/xml/xps.xml?v=1767225600000.345"));
    EXPECT_EQ(pf::AppPackage::read("game/xml/xps.xml?v=6.1"), "<xps/>");
    EXPECT_FALSE(pf::AppPackage::exists("game/xml/none.xml"));
    EXPECT_FALSE(pf::AppPackage::read("game/xml/none.xml"));
    // This path leads back to a file that exists inside the package, yet it is refused because it
    // steps out of the folder on the way.
    EXPECT_FALSE(pf::AppPackage::read("../pkg/game/xml/xps.xml"));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Storage, DescriptorGivesTheVersionOrSafeDefaults) {
    pf::AppPackage::setFolder(dir.path());
    // No descriptor has been written yet, so the version falls back to 0.0.0.
    EXPECT_EQ(pf::AppDescriptor::load().versionNumber(), "0.0.0");
    dir.put("game/application.xml",
            "<application><id>com.fennowick.jigsaw</id><versionNumber>2.4.1</versionNumber></application>");
    // Loading again picks up the file written since the first call, so the earlier default is not
    // kept.
    const pf::AppDescriptor d = pf::AppDescriptor::load();
    EXPECT_EQ(d.versionNumber(), "2.4.1");
    EXPECT_EQ(d.id(), "com.fennowick.jigsaw");
    // Cut-off XML, a different root element and a missing version element each give the default
    // instead of an error.
    EXPECT_EQ(pf::AppDescriptor::fromText("<application><versionNumber>", "x").versionNumber(), "0.0.0");
    EXPECT_EQ(pf::AppDescriptor::fromText("<other/>", "x").versionNumber(), "0.0.0");
    EXPECT_EQ(pf::AppDescriptor::fromText("<application/>", "x").versionNumber(), "0.0.0");
}

TEST(Device, ReportsOsMemoryAndResolution) {
    EXPECT_FALSE(pf::DeviceCapabilities::osVersion().empty());
    EXPECT_GT(pf::DeviceCapabilities::totalMemory(), 1024u * 1024u);
    // Overrides replace the detected values for the whole process, so they are cleared with
    // nullopt below, after which the width comes from detection again.
    pf::DeviceCapabilities::overrideOsVersion("iPhone OS IOS 17");
    pf::DeviceCapabilities::overrideScreenResolution(std::pair{1080, 1920});
    EXPECT_EQ(pf::DeviceCapabilities::osVersion(), "iPhone OS IOS 17");
    EXPECT_EQ(pf::DeviceCapabilities::screenResolutionX(), 1080);
    EXPECT_EQ(pf::DeviceCapabilities::screenResolutionY(), 1920);
    pf::DeviceCapabilities::overrideOsVersion(std::nullopt);
    pf::DeviceCapabilities::overrideScreenResolution(std::nullopt);
    EXPECT_GT(pf::DeviceCapabilities::screenResolutionX(), 0);
}

}  // namespace
