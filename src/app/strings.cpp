/*
 * Resolves a text id to what the person reads. FrenchText binary-searches the built-in table, and
 * Text asks the loaded language module for a translation keyed by that French text and the id,
 * falling back to the French. The window title and the about box are built from those texts.
 */
#include "app/strings.h"

#include <QCoreApplication>
#include <QTranslator>
#include <algorithm>
#include <cstdio>

#include "app/language.h"
#include "transport/gateway/result_messages.h"

using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// The minor number is printed with two digits: 1 and 30 give "1.30", and a minor of 5 would give
// "1.05".
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 30;
constexpr char kBuildDate[] = "Sep 13 2004";
constexpr qsizetype kTitleLimit = 30;

}  // namespace

const char* FrenchText(int id) {
    const std::span<const StringEntry> table = StringTable();
    // lower_bound needs the table sorted by id, which string_table.cpp's static_assert guarantees.
    // It finds the first entry whose id is not below the key.
    const auto found = std::lower_bound(table.begin(), table.end(), id,
                                        [](const StringEntry& e, int key) { return e.id < key; });
    // An id above every entry yields end, and an absent id such as 143 lands on the 144 entry;
    // both cases return null.
    return found != table.end() && found->id == id ? found->french : nullptr;
}

QString Text(int id) {
    const char* french = FrenchText(id);
    if (french == nullptr)
        return QString();
    if (const QTranslator* module = CurrentLanguageModule()) {
        const QByteArray key = QByteArray::number(id);
        QString translated = module->translate(kStringContext, french, key.constData());
        // An empty translation counts as missing, so an unfinished module entry shows the French
        // text rather than a blank.
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(french);
}

int ResultText(int result) {
    return FindResultMessage(result).stringId;
}

QString WindowTitle() {
    // left truncates only a title longer than 30 characters, translated ones included; a shorter
    // title is returned unchanged.
    return Text(ids::kAppTitle).left(kTitleLimit);
}

QString AboutText() {
    char version[64];
    std::snprintf(version, sizeof version, "%d.%02d", kVersionMajor, kVersionMinor);
    return QStringLiteral("%1 %2 %3\n(%4)")
        .arg(Text(ids::kAppTitle), Text(ids::kVersionLabel), QLatin1String(version),
             QLatin1String(kBuildDate));
}

}  // namespace ondapost::app
