#include "form_design.h"

#include <stdexcept>

namespace editor {

const FormDesign& form1Design() {
    using K = ControlKind;
    static const Text kFormat = U"Формат ввода: XX,XX,XX,XX...";
    static const FormDesign design{
        U"Программа для создания анимационных курсоров для мыши",
        9510,
        5475,
        {
            {"Drive1", K::DriveList, 120, 120, 2775, 315, 0, U"", U""},
            {"Dir1", K::FolderList, 120, 480, 2775, 1890, 1, U"", U""},
            {"File1", K::FileList, 120, 2400, 2775, 3015, 2, U"", U""},
            {"Command1", K::Button, 3000, 2520, 255, 855, 3, U">>>", U"Поместить файл в список"},
            {"Command2", K::Button, 3000, 4440, 255, 855, 4, U"<<<", U"Удалить файл из списка"},
            {"List1", K::List, 3360, 2400, 2775, 2985, 5, U"", U""},
            {"Text1", K::TextBox, 4800, 120, 495, 285, 6, U"0", U""},
            {"Text2", K::TextBox, 4560, 480, 4815, 285, 7, U"01,02", kFormat},
            {"Text6", K::TextBox, 8280, 840, 375, 285, 8, U"10", U""},
            {"Text3", K::TextBox, 4560, 1200, 4815, 285, 9, U"10,10", kFormat},
            {"Check1", K::CheckBox, 6360, 2625, 3015, 255, 10, U"Информация в Ani файле:",
             U"При добавлении информации некоторые графические редакторы могут не читать данный "
             U"файл"},
            {"Text4", K::TextBox, 6360, 2880, 3015, 285, 11, kCredit, U""},
            {"Command4", K::Button, 7080, 3360, 1575, 375, 12, U"Просмотреть",
             U"Просмотреть анимацию курсора"},
            {"Text5", K::TextBox, 6360, 4200, 3015, 285, 13, U"1.Ani", U""},
            {"Command5", K::Button, 7080, 4560, 1575, 375, 14, U"Создать файл",
             U"Создать файл - анимционный курсор для мыши (расширение *.Ani)"},
            {"Command3", K::Button, 7080, 5040, 1575, 375, 15, U"Выход",
             U"Закрыть редактор анимационных курсоров"},
            {"Picture1", K::PictureBox, 3000, 1680, 540, 540, 16, U"",
             U"В анимационных курсорах используются ярлычки формата 32x32"},
            {"Picture2", K::PictureBox, 5520, 1680, 540, 540, 17, U"", U""},
            {"List2", K::List, 7680, 2640, 255, 255, 18, U"", U""},
            {"Label1", K::Label, 3120, 150, 1575, 255, 19, U"Количество файлов:", U""},
            {"Label2", K::Label, 3600, 1680, 1695, 255, 20, U"- картинка из файла", U""},
            {"Label3", K::Label, 3840, 2040, 1695, 255, 21, U"картинка из списка -", U""},
            {"Label4", K::Label, 3120, 510, 1335, 255, 22, U"Порядок кадров:", U""},
            // "x" and the first letter of "cек" are Latin.
            {"Label5", K::Label, 3120, 720, 1575, 855, 23,
             U"Задержка по времени (x0.01 cек) соответствующая каждому кадру:", U""},
            {"Picture3", K::PictureBox, 6360, 3240, 540, 540, 24, U"", U""},
            {"Label7", K::Label, 6360, 3960, 3015, 375, 25, U"Имя создаваемого файла:", U""},
            {"Label6", K::Label, 5040, 870, 3255, 255, 26, U"Автоматически устанавливаемое время:",
             U""},
            {"Label8", K::Label, 5640, 240, 3015, 255, 27, U"Соблюдайте правила написания цифр",
             U""},
            {"Text7", K::TextBox, 6600, 2040, 375, 285, 28, U"0", U""},
            {"VScroll1", K::ScrollBar, 6960, 2040, 255, 285, 29, U"", U""},
            {"Text8", K::TextBox, 7440, 2040, 375, 285, 30, U"0", U""},
            {"VScroll2", K::ScrollBar, 7800, 2040, 255, 285, 31, U"", U""},
            {"Label9", K::Label, 6360, 1605, 2415, 495, 32,
             U"Координаты точки действия текущего кадра курсора:", U""},
            {"Label10", K::Label, 6420, 2085, 255, 285, 33, U"X:", U""},
            {"Label11", K::Label, 7275, 2085, 255, 255, 34, U"Y:", U""},
            {"Image1", K::Image, 9000, 60, 360, 360, -1, U"",
             U"aniframe, редактор анимационных курсоров: aniframe@example.org"},
        }};
    return design;
}

const ControlDesign& designOf(const std::string& name) {
    for (const ControlDesign& c : form1Design().controls)
        if (c.name == name)
            return c;
    throw std::out_of_range("no control named " + name);
}

} // namespace editor
