/*
 * Builds the single, lazily made table of Form1's window: its title, its client size in twips and
 * one ControlDesign per control, listed in tab order. Each row comes from the CONTROL macro, which
 * passes a pointer to a Form1 member as a template argument to Row. The row's kind (through KindOf
 * of the member's class) and its accessor (controlIn of that member) are therefore fixed at
 * compile time, and a misspelt member does not compile. designOf finds a row by the member's name.
 */
#include "form_design.h"

#include "form1.h"

#include <stdexcept>

namespace editor {
namespace {

// A row for the member of Form1 that the row's name names; the kind follows
// from the member's class.
template <auto Member> struct Row {
    using Type = std::remove_reference_t<decltype(std::declval<Form1&>().*Member)>;
    // accessibleName and view default to empty, so controls with a visible caption, such as labels
    // and captioned buttons, pass only caption and tool tip.
    static ControlDesign make(std::string name, int left, int top, int width, int height,
                              int tabIndex, Text caption, Text toolTip, Text accessibleName = {},
                              ViewSettings view = {}) {
        // The values go in ControlDesign's field order (name, kind, place and size, tab index,
        // caption, tool tip, accessor, accessible name, view); reordering that struct's fields
        // means reordering these, and several neighbouring ints would still compile if swapped.
        return {std::move(name),
                KindOf<Type>::value,
                left,
                top,
                width,
                height,
                tabIndex,
                std::move(caption),
                std::move(toolTip),
                &controlIn<Member>,
                std::move(accessibleName),
                view};
    }
};
// #member gives the row's name the member's exact spelling, so designOf("Text1") returns the row
// bound to Form1::Text1; the remaining arguments go to make in order.
#define CONTROL(member, ...) Row<&Form1::member>::make(#member, __VA_ARGS__)

} // namespace

// Built on the first call only; a function-local static is initialised once, even with concurrent
// callers, and every call returns the same object, so references into its controls stay valid for
// the whole run.
const FormDesign& form1Design() {
    // One text shared as the tool tip of both the order box (Text2) and the delay box (Text3),
    // which take the same comma-separated two-digit format; it is initialised before design
    // because it is declared first.
    static const Text kFormat = U"Формат ввода: XX,XX,XX,XX...";
    // Tab indices run 0 to 34 without gaps in the order the rows are listed, matching the vector's
    // promised tab order; Image1 comes last with -1 and takes no focus. A new control must keep
    // that sequence.
    static const FormDesign design{
        U"Программа для создания анимационных курсоров для мыши",
        9510,
        5475,
        {
            // Name, left, top, width, height, tab index, caption or text, tool tip,
            // for a control without a caption the name a screen reader says, and
            // what the view does for it beyond what its kind asks.
            CONTROL(Drive1, 120, 120, 2775, 315, 0, U"", U"", U"Диск"),
            CONTROL(Dir1, 120, 480, 2775, 1890, 1, U"", U"", U"Папки"),
            CONTROL(File1, 120, 2400, 2775, 3015, 2, U"", U"", U"Файлы значков и курсоров"),
            CONTROL(Command1, 3000, 2520, 255, 855, 3, U">>>", U"Поместить файл в список", U"",
                    {.narrow = true}),
            CONTROL(Command2, 3000, 4440, 255, 855, 4, U"<<<", U"Удалить файл из списка", U"",
                    {.narrow = true}),
            CONTROL(List1, 3360, 2400, 2775, 2985, 5, U"", U"", U"Кадры", {.takesFileDrops = true}),
            CONTROL(Text1, 4800, 120, 495, 285, 6, U"0", U"", U"Количество файлов"),
            CONTROL(Text2, 4560, 480, 4815, 285, 7, U"01,02", kFormat, U"Порядок кадров"),
            CONTROL(Text6, 8280, 840, 375, 285, 8, U"10", U"",
                    U"Автоматически устанавливаемое время"),
            CONTROL(Text3, 4560, 1200, 4815, 285, 9, U"10,10", kFormat,
                    U"Задержка по времени (x0.01 cек) соответствующая каждому кадру"),
            CONTROL(
                Check1, 6360, 2625, 3015, 255, 10, U"Информация в Ani файле:",
                U"При добавлении информации некоторые графические редакторы могут не читать данный "
                U"файл"),
            CONTROL(Text4, 6360, 2880, 3015, 285, 11, kCredit, U"", U"Информация в Ani файле"),
            CONTROL(Command4, 7080, 3360, 1575, 375, 12, kPreviewCaption,
                    U"Просмотреть анимацию курсора"),
            CONTROL(Text5, 6360, 4200, 3015, 285, 13, U"1.Ani", U"", U"Имя создаваемого файла"),
            CONTROL(Command5, 7080, 4560, 1575, 375, 14, U"Создать файл",
                    U"Создать файл - анимционный курсор для мыши (расширение *.Ani)"),
            CONTROL(Command3, 7080, 5040, 1575, 375, 15, U"Выход",
                    U"Закрыть редактор анимационных курсоров"),
            CONTROL(Picture1, 3000, 1680, 540, 540, 16, U"",
                    U"В анимационных курсорах используются ярлычки формата 32x32",
                    U"картинка из файла"),
            CONTROL(Picture2, 5520, 1680, 540, 540, 17, U"", U"", U"картинка из списка"),
            // The full paths of the frames are the program's business, not the user's.
            CONTROL(List2, 7680, 2640, 255, 255, 18, U"", U"", U"Полные пути кадров",
                    {.hidden = true}),
            CONTROL(Label1, 3120, 150, 1575, 255, 19, U"Количество файлов:", U""),
            CONTROL(Label2, 3600, 1680, 1695, 255, 20, U"- картинка из файла", U""),
            CONTROL(Label3, 3840, 2040, 1695, 255, 21, U"картинка из списка -", U""),
            CONTROL(Label4, 3120, 510, 1335, 255, 22, U"Порядок кадров:", U""),
            // "x" and the first letter of "cек" are Latin.
            CONTROL(Label5, 3120, 720, 1575, 855, 23,
                    U"Задержка по времени (x0.01 cек) соответствующая каждому кадру:", U""),
            CONTROL(Picture3, 6360, 3240, 540, 540, 24, U"", U"", U"Анимация курсора"),
            CONTROL(Label7, 6360, 3960, 3015, 375, 25, U"Имя создаваемого файла:", U""),
            CONTROL(Label6, 5040, 870, 3255, 255, 26, U"Автоматически устанавливаемое время:", U""),
            CONTROL(Label8, 5640, 240, 3015, 255, 27, U"Соблюдайте правила написания цифр", U""),
            CONTROL(Text7, 6600, 2040, 375, 285, 28, U"0", U"", U"X"),
            CONTROL(VScroll1, 6960, 2040, 255, 285, 29, U"", U"", U"X"),
            CONTROL(Text8, 7440, 2040, 375, 285, 30, U"0", U"", U"Y"),
            CONTROL(VScroll2, 7800, 2040, 255, 285, 31, U"", U"", U"Y"),
            CONTROL(Label9, 6360, 1605, 2415, 495, 32,
                    U"Координаты точки действия текущего кадра курсора:", U""),
            CONTROL(Label10, 6420, 2085, 255, 285, 33, U"X:", U""),
            CONTROL(Label11, 7275, 2085, 255, 255, 34, U"Y:", U""),
            CONTROL(Image1, 9000, 60, 360, 360, -1, U"",
                    U"aniframe, редактор анимационных курсоров: aniframe@example.org"),
        }};
    // The same static object on every call; callers hold references to it rather than copies.
    return design;
}
#undef CONTROL

// A linear scan of the roughly 35 rows; names are unique because they are member names, so the
// first match is the only one.
const ControlDesign& designOf(const std::string& name) {
    // Going through form1Design builds the table if nothing has asked for it yet.
    for (const ControlDesign& c : form1Design().controls)
        if (c.name == name)
            return c;
    // A name with no row, such as a typo in a caller's string, throws std::out_of_range naming it,
    // rather than returning a default row.
    throw std::out_of_range("no control named " + name);
}

} // namespace editor
