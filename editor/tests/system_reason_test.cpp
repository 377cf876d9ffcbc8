#include "create_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

using namespace editor;

namespace {

// Runs in another global locale and without LANGUAGE, and puts both back.
class OtherLocale {
  public:
    explicit OtherLocale(const char* locale) : saved_(std::setlocale(LC_ALL, nullptr)) {
        if (const char* language = std::getenv("LANGUAGE"))
            language_ = language;
        ::unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, locale);
    }
    ~OtherLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        if (language_)
            ::setenv("LANGUAGE", language_->c_str(), 1);
    }

  private:
    std::string saved_;
    std::optional<std::string> language_;
};

// The window is Russian whatever the system's language: the C library's own
// Russian texts, even for errors no hand-written text knows, begun in lower
// case as they follow a colon.
TEST(SystemReason, IsRussianInAnyLocale) {
    for (const char* locale : {"C", "C.UTF-8", "ru_RU.UTF-8"}) {
        OtherLocale other(locale);
        EXPECT_EQ(systemReason(ELOOP), U"слишком много уровней символьных ссылок") << locale;
        EXPECT_EQ(systemReason(EBUSY), U"устройство или ресурс занято") << locale;
        EXPECT_EQ(systemReason(ENOENT), U"нет такого файла или каталога") << locale;
        EXPECT_EQ(systemReason(formats::kNotRegularFile),
                  U"это не обычный файл, а канал или устройство")
            << locale;
        EXPECT_EQ(systemReason(0), U"") << locale;
    }
}

} // namespace
