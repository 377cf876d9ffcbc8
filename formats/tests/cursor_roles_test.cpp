/*
 * Tests the cursor role table. Names and aliases must be unique single file names that
 * findCursorRole maps back to their own role. The first fifteen roles must follow the Windows
 * scheme order with their Windows and Russian names, and the later ones must have neither. The two
 * look-ups differ in how they treat letter case and bad names.
 */
#include "cursor_roles.h"
#include "cursor_theme.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using formats::cursorRoles;

// A name that two roles claimed would become two links of one name, the
// later silently replacing the earlier.
TEST(CursorRoles, EveryNameAndAliasBelongsToOneRoleAndIsAFileName) {
    // Names and aliases share one set, so a duplicate fails whether it lies between two roles or
    // within one.
    std::set<std::string_view> seen;
    for (const formats::CursorRole& role : cursorRoles()) {
        EXPECT_TRUE(seen.insert(role.name).second) << role.name;
        EXPECT_TRUE(formats::isSingleName(role.name)) << role.name;
        for (std::string_view alias : role.aliases) {
            EXPECT_TRUE(seen.insert(alias).second) << alias;
            EXPECT_TRUE(formats::isSingleName(alias)) << alias;
            // findCursorRole returns a pointer into the table itself, so the role is compared by
            // address.
            EXPECT_EQ(formats::findCursorRole(alias), &role) << alias;
        }
        EXPECT_EQ(formats::findCursorRole(role.name), &role) << role.name;
    }
}

// The window lists these in this order under these names; a scheme fills
// them by these Windows roles.
TEST(CursorRoles, SchemeRolesComeFirstInTheMouseSettingsOrder) {
    const std::vector<std::vector<std::string_view>> want = {
        {"default", "Arrow", "Основной режим"},
        {"help", "Help", "Выбор справки"},
        {"progress", "AppStarting", "Работа в фоновом режиме"},
        {"wait", "Wait", "Занят"},
        {"crosshair", "Crosshair", "Графическое выделение"},
        {"text", "IBeam", "Выделение текста"},
        {"pencil", "NWPen", "Рукописный ввод"},
        {"not-allowed", "No", "Недоступно"},
        {"ns-resize", "SizeNS", "Изменение вертикальных размеров"},
        {"ew-resize", "SizeWE", "Изменение горизонтальных размеров"},
        {"nwse-resize", "SizeNWSE", "Изменение размеров по диагонали 1"},
        {"nesw-resize", "SizeNESW", "Изменение размеров по диагонали 2"},
        {"all-scroll", "SizeAll", "Перемещение"},
        {"up-arrow", "UpArrow", "Альтернативный выбор"},
        {"pointer", "Hand", "Выбор ссылки"},
    };
    const auto roles = cursorRoles();
    // Strictly greater: roles past the scheme's fifteen must exist, and the loop below checks that
    // they carry no Windows role or Russian name.
    ASSERT_GT(roles.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(roles[i].name, want[i][0]);
        EXPECT_EQ(roles[i].windowsRole, want[i][1]);
        EXPECT_EQ(roles[i].russianName, want[i][2]);
        // windowsSchemeRoles must list the same Windows roles in the same order.
        EXPECT_EQ(formats::windowsSchemeRoles()[i], want[i][1]);
    }
    for (std::size_t i = want.size(); i < roles.size(); ++i) {
        EXPECT_TRUE(roles[i].windowsRole.empty()) << roles[i].name;
        EXPECT_TRUE(roles[i].russianName.empty()) << roles[i].name;
    }
}

TEST(CursorRoles, LookUps) {
    // An alias resolves to the role whose name is the file that gets written.
    EXPECT_EQ(formats::findCursorRole("watch")->name, "wait");
    EXPECT_EQ(formats::findCursorRole("left_ptr")->name, "default");
    EXPECT_EQ(formats::findCursorRole("grab")->name, "grab");
    // File names: letter case counts.
    EXPECT_EQ(formats::findCursorRole("Wait"), nullptr);
    EXPECT_EQ(formats::findCursorRole(""), nullptr);
    // A name with a path part finds no role.
    EXPECT_EQ(formats::findCursorRole("../wait"), nullptr);
    // Windows role names: any case, as INF files write them.
    EXPECT_EQ(formats::roleOfWindowsRole("ibeam")->name, "text");
    EXPECT_EQ(formats::roleOfWindowsRole("SIZEALL")->name, "all-scroll");
    EXPECT_EQ(formats::roleOfWindowsRole("Pin"), nullptr);
    EXPECT_EQ(formats::roleOfWindowsRole("Person"), nullptr);
    EXPECT_EQ(formats::roleOfWindowsRole(""), nullptr);
    // windowsSchemeRoles holds 17 entries, two more than the fifteen checked against cursorRoles.
    EXPECT_EQ(formats::windowsSchemeRoles().size(), 17u);
}

} // namespace
