/*
 * Holds the fixed table of pointer roles and answers lookups into it by CSS name, X11 alias or
 * Windows scheme role. Each role's aliases live in their own namespace-scope array, and the role's
 * span points into it, so these arrays must last as long as the table does. kRoles lists the
 * fifteen roles a Windows scheme can fill first, then the Linux-only ones, whose Windows fields
 * are empty. findCursorRole matches names and aliases exactly, while roleOfWindowsRole ignores
 * ASCII letter case. windowsSchemeRoles gives the scheme's own order, which includes two names
 * with no role in the table.
 */
#include "cursor_roles.h"

#include <algorithm>
#include <array>

namespace formats {
namespace {

using namespace std::string_view_literals;

// Aliases: the X11 cursor font's names and the names toolkits came to use
// before the CSS ones, as the common themes link them.
constexpr std::array kDefault{"left_ptr"sv, "arrow"sv, "top_left_arrow"sv};
constexpr std::array kHelp{"question_arrow"sv, "left_ptr_help"sv, "whats_this"sv};
constexpr std::array kProgress{"left_ptr_watch"sv, "half-busy"sv};
constexpr std::array kWait{"watch"sv};
constexpr std::array kCrosshair{"cross"sv, "tcross"sv};
constexpr std::array kText{"xterm"sv, "ibeam"sv};
constexpr std::array kPencil{"draft"sv};
constexpr std::array kNotAllowed{"crossed_circle"sv, "forbidden"sv, "circle"sv};
constexpr std::array kNsResize{"sb_v_double_arrow"sv, "v_double_arrow"sv, "double_arrow"sv,
                               "size_ver"sv};
constexpr std::array kEwResize{"sb_h_double_arrow"sv, "h_double_arrow"sv, "size_hor"sv};
constexpr std::array kNwseResize{"bd_double_arrow"sv, "size_fdiag"sv};
constexpr std::array kNeswResize{"fd_double_arrow"sv, "size_bdiag"sv};
constexpr std::array kAllScroll{"fleur"sv, "size_all"sv, "move"sv};
constexpr std::array kUpArrow{"sb_up_arrow"sv};
constexpr std::array kPointer{"hand2"sv, "hand"sv, "pointing_hand"sv};

// From here on, the alias arrays belong to roles that have no Windows role or Russian name.
constexpr std::array kGrab{"openhand"sv, "hand1"sv};
constexpr std::array kGrabbing{"closedhand"sv, "dnd-none"sv};
constexpr std::array kCopy{"dnd-copy"sv};
constexpr std::array kAlias{"dnd-link"sv, "link"sv};
constexpr std::array kNoDrop{"dnd-no-drop"sv};
constexpr std::array kCell{"plus"sv};
// The element type is written out because it cannot be deduced from an empty list; context-menu
// therefore gets no alias links when installed.
constexpr std::array<std::string_view, 0> kNone{};
constexpr std::array kZoomIn{"zoom_in"sv};
constexpr std::array kZoomOut{"zoom_out"sv};
constexpr std::array kNResize{"top_side"sv};
constexpr std::array kEResize{"right_side"sv};
constexpr std::array kSResize{"bottom_side"sv};
constexpr std::array kWResize{"left_side"sv};
constexpr std::array kNeResize{"top_right_corner"sv};
constexpr std::array kNwResize{"top_left_corner"sv};
constexpr std::array kSeResize{"bottom_right_corner"sv};
constexpr std::array kSwResize{"bottom_left_corner"sv};
constexpr std::array kColResize{"split_h"sv};
constexpr std::array kRowResize{"split_v"sv};

// The sources are UTF-8, so plain literals hold the Russian names as UTF-8.
const std::array kRoles{
    CursorRole{"default", kDefault, "Arrow", "Основной режим"},
    CursorRole{"help", kHelp, "Help", "Выбор справки"},
    CursorRole{"progress", kProgress, "AppStarting", "Работа в фоновом режиме"},
    CursorRole{"wait", kWait, "Wait", "Занят"},
    CursorRole{"crosshair", kCrosshair, "Crosshair", "Графическое выделение"},
    CursorRole{"text", kText, "IBeam", "Выделение текста"},
    CursorRole{"pencil", kPencil, "NWPen", "Рукописный ввод"},
    CursorRole{"not-allowed", kNotAllowed, "No", "Недоступно"},
    CursorRole{"ns-resize", kNsResize, "SizeNS", "Изменение вертикальных размеров"},
    CursorRole{"ew-resize", kEwResize, "SizeWE", "Изменение горизонтальных размеров"},
    CursorRole{"nwse-resize", kNwseResize, "SizeNWSE", "Изменение размеров по диагонали 1"},
    CursorRole{"nesw-resize", kNeswResize, "SizeNESW", "Изменение размеров по диагонали 2"},
    CursorRole{"all-scroll", kAllScroll, "SizeAll", "Перемещение"},
    CursorRole{"up-arrow", kUpArrow, "UpArrow", "Альтернативный выбор"},
    CursorRole{"pointer", kPointer, "Hand", "Выбор ссылки"},
    CursorRole{"grab", kGrab, {}, {}},
    CursorRole{"grabbing", kGrabbing, {}, {}},
    CursorRole{"copy", kCopy, {}, {}},
    CursorRole{"alias", kAlias, {}, {}},
    CursorRole{"no-drop", kNoDrop, {}, {}},
    CursorRole{"cell", kCell, {}, {}},
    CursorRole{"context-menu", kNone, {}, {}},
    CursorRole{"zoom-in", kZoomIn, {}, {}},
    CursorRole{"zoom-out", kZoomOut, {}, {}},
    CursorRole{"n-resize", kNResize, {}, {}},
    CursorRole{"e-resize", kEResize, {}, {}},
    CursorRole{"s-resize", kSResize, {}, {}},
    CursorRole{"w-resize", kWResize, {}, {}},
    CursorRole{"ne-resize", kNeResize, {}, {}},
    CursorRole{"nw-resize", kNwResize, {}, {}},
    CursorRole{"se-resize", kSeResize, {}, {}},
    CursorRole{"sw-resize", kSwResize, {}, {}},
    CursorRole{"col-resize", kColResize, {}, {}},
    CursorRole{"row-resize", kRowResize, {}, {}},
};

// Seventeen names, in the order a scheme's list of files gives them. The first fifteen match
// kRoles' windowsRole fields in order; Pin and Person have no role, so roleOfWindowsRole returns
// nullptr for them.
constexpr std::array kSchemeRoles{
    "Arrow"sv,   "Help"sv,    "AppStarting"sv, "Wait"sv,   "Crosshair"sv, "IBeam"sv,
    "NWPen"sv,   "No"sv,      "SizeNS"sv,      "SizeWE"sv, "SizeNWSE"sv,  "SizeNESW"sv,
    "SizeAll"sv, "UpArrow"sv, "Hand"sv,        "Pin"sv,    "Person"sv,
};

// ASCII-only case folding: "IBeam" matches "ibeam", while bytes outside A–Z must be equal as they
// are, so no locale is involved. The size check comes first because the three-iterator std::equal
// would otherwise read past the end of a shorter b.
bool sameLetters(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

// The span refers to the static table, so it stays valid for the whole program.
std::span<const CursorRole> cursorRoles() {
    return kRoles;
}

const CursorRole* findCursorRole(std::string_view nameOrAlias) {
    // Every name in the table is one role's alone, so the first match is the only one.
    for (const CursorRole& role : kRoles)
        if (role.name == nameOrAlias ||
            std::find(role.aliases.begin(), role.aliases.end(), nameOrAlias) != role.aliases.end())
            return &role;
    // Windows role names such as "Arrow" are not aliases in this table and also end up here.
    return nullptr;
}

const CursorRole* roleOfWindowsRole(std::string_view windowsRole) {
    // Linux-only roles have an empty windowsRole, so without this check an empty argument would
    // match "grab", the first of them.
    if (windowsRole.empty())
        return nullptr;
    for (const CursorRole& role : kRoles)
        if (sameLetters(role.windowsRole, windowsRole))
            return &role;
    return nullptr;
}

std::span<const std::string_view> windowsSchemeRoles() {
    return kSchemeRoles;
}

} // namespace formats
