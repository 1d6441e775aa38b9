// The string table: it holds every id of the catalogs, the French texts are exact, the English
// module translates every one with the same arguments, and the result codes' messages agree
// with it.
#include "app/strings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <vector>

#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/support/qstring_printer.h"
#include "transport/gateway/result_messages.h"

using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// The ids of a catalog's string table messages (context kStringContext, the id as comment),
// each with its French source text.
std::map<int, QString> CatalogIds(const QString& path) {
    // Each name element sets the current context and each source element the latest source text; a
    // comment under the string context pairs its id with the source read just before it, so a
    // message's source must come before its comment.
    std::map<int, QString> ids;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        // Only start elements matter; readElementText reads on to the element's end tag.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment") && context == kStringContext) {
            bool number = false;
            const int id = xml.readElementText().toInt(&number);
            EXPECT_TRUE(number) << path.toStdString();
            // emplace fails on an id already seen, so an id that appears twice in one catalog
            // fails here.
            EXPECT_TRUE(ids.emplace(id, source).second) << id;
        }
    }
    // An XML error makes atEnd true and ends the loop early, so it is checked here; otherwise a
    // broken catalog would only show as missing ids.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return ids;
}

// previous starts at 0, so ids must strictly increase from above zero, which also rules out
// duplicates, and each must have a non-empty French text.
TEST(StringTable, HoldsEveryIdInIncreasingOrder) {
    int previous = 0;
    for (const StringEntry& entry : StringTable()) {
        EXPECT_LT(previous, entry.id);
        previous = entry.id;
        EXPECT_NE(std::string(entry.french), "") << entry.id;
    }
}

// The catalogs were written from the table: a message whose id the table lost (or renumbered)
// would never be shown, and one the table gained would have no translation.
TEST(StringTable, HoldsEveryIdOfTheCatalogsWithTheirFrenchText) {
    // Both catalogs carry the French text as their source, so each one is checked against the
    // table.
    for (const char* catalog : {"strings_FR.ts", "strings_EN.ts"}) {
        const std::map<int, QString> ids =
            CatalogIds(QStringLiteral(LANGUAGE_CATALOG_DIR "/") + QLatin1String(catalog));
        // Equal counts plus every catalog id found in the table mean the catalog and the table
        // hold exactly the same ids, since both are free of duplicates.
        EXPECT_EQ(ids.size(), StringTable().size()) << catalog;
        for (const auto& [id, source] : ids) {
            const char* french = FrenchText(id);
            ASSERT_NE(french, nullptr) << catalog << " " << id;
            EXPECT_EQ(QString::fromUtf8(french), source) << catalog << " " << id;
        }
    }
}

// The samples are compared byte for byte, \r\n line ends and doubled spaces included, so the texts
// must stay exactly as they are.
TEST(StringTable, FrenchTextsAreExact) {
    struct Sample {
        int id;
        const char* text;
    };
    const Sample samples[] = {
        {ids::kAppTitle, "Ondapost-PC"},
        {ids::kFirstStartNotice,
         "Pour terminer la configuration de votre programme, nous allons vous demander, "
         "\r\ndans la fen\u00eatre suivante, quelques informations indispensables \u00e0 "
         "l'envoi de SMS."},
        {ids::kNotActivated,
         "Vous devez activer votre compte avant de pouvoir envoyer des SMS.\r\nPour activer "
         "votre compte, allez dans le menu \"Compte |  Activer le compte\"."},
        {ids::kBadUserId, "Compte utitlisateur incorrect."},
        {ids::kEveryone, "TOUS LES DESTINATAIRES"},
        {ids::kQuitDuringExchange,
         "Attention !\n\nUne communication est actuelllement ouverte avec le serveur de "
         "SMS.\nSi vous quittez maintenant, cette communication sera interrompue et l'action "
         "en cours ne pourra pas aboutir.\n\nVoulez-vous quitter maintenant ?"},
        {ids::kServiceSelecting,
         "Connect\u00e9 \u00e0 la passerelle T\u00e9l\u00e9tel  : s\u00e9lection du "
         "service en cours..."},
        {ids::kCreditsNeeded, "Nombre de cr\u00e9dits n\u00e9cessaires pour cet envoi : au moins "},
        {ids::kOtherCountry, "<Autre pays>"},
        {ids::kProposedUserId, "Si vous le souhaitez, le nom de compte suivant est disponible :"},
        {ids::kUnlockMobileQuestion,
         "ATTENTION !\n\nSi vous modifiez votre num\u00e9ro de portable (ou le pays "
         "correspondant), votre mot de passe actuel sera d\u00e9sactiv\u00e9.\nUn nouveau mot "
         "de passe vous sera attribu\u00e9 et envoy\u00e9 sur votre nouveau num\u00e9ro.\n\nVous "
         "aurez IMPERATIVEMENT besoin de ce nouveau mot de passe pour r\u00e9activer votre "
         "compte.\nVous devez donc avoir r\u00e9ellement acc\u00e8s au portable du nouveau "
         "num\u00e9ro pour le recevoir.\n\nVoulez-vous vraiment modifier votre num\u00e9ro de "
         "portable ?"},
    };
    for (const Sample& sample : samples) {
        ASSERT_NE(FrenchText(sample.id), nullptr) << sample.id;
        EXPECT_STREQ(FrenchText(sample.id), sample.text) << sample.id;
    }
    // Between two ids of the table, none of its own.
    constexpr int kNotAnId = 61222;
    // FrenchText gives nullptr for an id not in the table, and Text gives an empty string for it.
    EXPECT_EQ(FrenchText(kNotAnId), nullptr);
    EXPECT_TRUE(Text(kNotAnId).isEmpty());
}

// Each result message's text, decoded from Windows-1252, must equal its table entry's French text;
// ResultText maps a code to its string id, and a code it does not know, such as 12345, gets
// kGenericError.
TEST(StringTable, ResultCodeMessagesAgreeWithTheTable) {
    for (const ResultMessage& message : ResultMessages()) {
        const char* french = FrenchText(message.stringId);
        ASSERT_NE(french, nullptr) << message.code;
        EXPECT_EQ(QString::fromUtf8(french), FromWindows1252(message.text)) << message.code;
    }
    EXPECT_EQ(ResultText(12345), ids::kGenericError);
    EXPECT_EQ(ResultText(40), ids::kAccountExists);
    EXPECT_EQ(ResultText(52), ids::kMobileInUse);
}

// The "%1"-style markers of a text, in order of appearance sorted: what QString::arg fills.
std::vector<QString> ArgumentMarkers(const QString& text) {
    std::vector<QString> markers;
    // The pattern takes %1, %12 and the localised %L1 forms.
    static const QRegularExpression kMarker(QStringLiteral("%L?[0-9]+"));
    for (const QRegularExpressionMatch& match : kMarker.globalMatch(text))
        markers.push_back(match.captured());
    // Sorting lets a translation reorder its arguments while keeping the same set and count: "%2
    // de %1" and "%1 of %2" both give {%1, %2}.
    std::sort(markers.begin(), markers.end());
    return markers;
}

// Ids whose text is the same in both languages.
bool SameInEnglish(int id) {
    return id == ids::kAppTitle || id == ids::kVersionLabel || id == ids::kDestinationHeader ||
           id == ids::kStateUnknown;
}

// Both compiled modules are loaded; for each table entry the English module must give a non-empty
// text with the same argument markers that differs from the French unless the id is one of
// SameInEnglish's, and the French module must give back the French text unchanged.
TEST(LanguageModules, EnglishTranslatesEveryIdAndFrenchKeepsEveryText) {
    QTranslator english;
    ASSERT_TRUE(
        english.load(QStringLiteral("Language_EN.qm"), QStringLiteral(LANGUAGE_MODULE_DIR)));
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral("Language_FR.qm"), QStringLiteral(LANGUAGE_MODULE_DIR)));
    for (const StringEntry& entry : StringTable()) {
        // The id as decimal text matches the id the catalogs keep as the message comment, so
        // translate finds each message by context, source and id together.
        const QByteArray key = QByteArray::number(entry.id);
        const QString translated = english.translate(kStringContext, entry.french, key.constData());
        EXPECT_FALSE(translated.isEmpty()) << entry.id;
        if (!SameInEnglish(entry.id)) {
            EXPECT_NE(translated, QString::fromUtf8(entry.french)) << entry.id;
        }
        EXPECT_EQ(ArgumentMarkers(translated), ArgumentMarkers(QString::fromUtf8(entry.french)))
            << entry.id;
        EXPECT_EQ(french.translate(kStringContext, entry.french, key.constData()),
                  QString::fromUtf8(entry.french))
            << entry.id;
    }
}

TEST(StringTable, AboutTextAndTitle) {
    // The language is reset first, so a language chosen by an earlier test does not change the
    // texts checked here.
    ResetLanguageForTesting();
    EXPECT_EQ(WindowTitle(), QStringLiteral("Ondapost-PC"));
    EXPECT_EQ(AboutText(), QStringLiteral("Ondapost-PC Version 1.30\n(Sep 13 2004)"));
}

}  // namespace
}  // namespace ondapost::app
