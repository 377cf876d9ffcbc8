#include "qt_picture_loader.h"

#include "controls.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace window {
namespace {

// As for icons: no picture worth a preview comes near this.
constexpr std::uintmax_t kMaxPictureFile = 64u << 20;

// The whole of a regular file, or nothing. The file is opened by its bytes, as
// the folder lists named it: a QString file name would not survive a name that
// is not UTF-8. A pipe neither blocks the open nor passes the check.
std::optional<QByteArray> readFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> out;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= kMaxPictureFile) {
        QByteArray bytes(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        bytes.resize(done);
        out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

} // namespace

std::optional<editor::Picture> QtPictureLoader::load(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes)
        return std::nullopt;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    // The suffix is a hint for formats that their content does not give away;
    // the reader still looks at the content when the hint is wrong.
    QByteArray suffix = QByteArray::fromStdString(path.extension().string()).mid(1).toLower();
    QImageReader reader(&buffer, suffix);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Only the top left corner is ever shown.
    const int side = editor::PictureBox::kSide;
    image = image.copy(0, 0, std::min(image.width(), side), std::min(image.height(), side))
                .convertToFormat(QImage::Format_ARGB32);
    editor::Picture picture{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            picture.pixels.push_back(formats::blend(
                static_cast<unsigned>(qRed(p)), static_cast<unsigned>(qGreen(p)),
                static_cast<unsigned>(qBlue(p)), static_cast<unsigned>(qAlpha(p)), background_));
        }
    return picture;
}

} // namespace window
