#include "ani_writer.h"
#include "editor_fakes.h"
#include "system_folders.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace editor;
using editor::testing::FakePlatform;
using testing_support::fixture;
using testing_support::readString;
using testing_support::TempDir;

namespace {

// "Папка" and "привет.ico" as an archive made on Windows unpacks them:
// Windows-1251 bytes, which are not UTF-8.
const std::string kFolder = "\xCF\xE0\xEF\xEA\xE0";
const std::string kFile = "\xEF\xF0\xE8\xE2\xE5\xF2.ico";

// The real file system under the editor: a path that loses a byte on its way
// through the lists names nothing.
TEST(ForeignNames, AFolderAndFileNamedInWindows1251WorkThroughout) {
    TempDir dir;
    const auto folder = dir.path() / kFolder, file = folder / kFile;
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(fixture("cur32-4bit.cur"), file);

    FakePlatform fakes;
    platform::SystemFolders folders;
    Form1 form{fakes.platform({.folders = &folders})};
    form.Form_Load();

    form.Dir1.userOpen(fromPath(dir.path()));
    ASSERT_EQ(form.Dir1.folderPath(), fromPath(dir.path()));
    const std::vector<Text> inside = form.Dir1.subfolders();
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(readableText(inside[0]).substr(inside[0].size() - 6), U"/Папка");
    form.Dir1.userOpen(inside[0]);
    EXPECT_EQ(toPath(form.Dir1.folderPath()), folder);

    ASSERT_EQ(form.File1.items().size(), 1u);
    EXPECT_EQ(readableText(form.File1.items()[0]), U"привет.ico");
    form.File1.userSelect(0);
    EXPECT_NE(form.Picture1.pixel(0, 0), form.Picture1.background());
    EXPECT_TRUE(fakes.pictures.loaded.empty()) << "read as a cursor, not handed on";

    form.Command1.userClick();
    ASSERT_EQ(form.List2.count(), 1);
    EXPECT_EQ(toPath(form.List2.itemText(0)), file);
    form.Text5.userEdit(fromPath(dir.path() / "out.ani"));
    form.Command5.userClick();
    EXPECT_TRUE(fakes.window.messages.empty()) << toUtf8(fakes.window.messages.front());
    formats::AniContent want;
    want.frames = {{file, std::nullopt}}; // never clicked: its own hotspot
    want.order = {1};
    want.delays = {10};
    ASSERT_TRUE(formats::writeAniFile(dir.path() / "want.ani", want));
    EXPECT_EQ(readString(dir.path() / "out.ani"), readString(dir.path() / "want.ani"));
}

} // namespace
