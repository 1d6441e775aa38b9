#include "app/fields/text_boundary.h"

#include "platform/text_1252.h"

namespace ondapost::app {

QString FromWindows1252(std::string_view bytes) {
    // One code unit a byte, written in place: the lists convert thousands of names at once.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(platform::Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return text;
}

bool ToWindows1252(const QString& text, std::string* out, QString* refused) {
    std::string bytes;
    std::u32string unmappable;
    const QByteArray utf8 = text.toUtf8();
    // NUL would end the text early in the fixed fields below: it is refused like the others.
    const qsizetype nul = utf8.indexOf('\0');
    if (nul >= 0) {
        unmappable.insert(unmappable.begin(), U'\0');
    } else if (platform::Utf8ToWindows1252(
                   std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                   &bytes, &unmappable)) {
        *out = std::move(bytes);
        return true;
    }
    if (refused != nullptr && !unmappable.empty())
        *refused = QString::fromUcs4(unmappable.data(), 1);
    return false;
}

}  // namespace ondapost::app
