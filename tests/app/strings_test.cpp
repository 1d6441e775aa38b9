// The string table: every id the program names is there, the French texts are exact, the
// English module translates every one, and the result codes' messages agree with it.
#include "app/strings.h"

#include <gtest/gtest.h>

#include <QTranslator>
#include <set>

#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/support/qstring_printer.h"
#include "transport/gateway/result_messages.h"

using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Every string id the program's messages, labels and result codes use.
constexpr int kNamedIds[] = {
    130,   131,   132,   133,   134,   135,   136,   137,   138,   139,   140,   141,   142,
    144,   57344, 61216, 61217, 61218, 61219, 61220, 61221, 61223, 61224, 61225, 61226, 61227,
    61228, 61231, 61232, 61233, 61234, 61235, 61236, 61237, 61238, 61239, 61240, 61241, 61242,
    61243, 61244, 61245, 61246, 61247, 61251, 61252, 61253, 61254, 61257, 61258, 61259, 61260,
    61261, 61262, 61263, 61264, 61266, 61267, 61268, 61269, 61270, 61271, 61272, 61273, 61274,
    61275, 61277, 61278, 61279, 61280, 61281, 61282, 61283, 61284, 61285, 61286, 61287, 61288,
    61289, 61290, 61291, 61292, 61293, 61294, 61295, 61296, 61297, 61298, 61299, 61300, 61302,
    61303, 61304, 61305, 61306, 61307, 61308, 61309, 61310, 61311, 61312, 61315, 61317, 61318,
    61319, 61320, 61321, 61322, 61323, 61324, 61325, 61326, 61327, 61328, 61329, 61330, 61331,
    61332, 61333, 61334, 61335, 61336, 61338, 61339, 61340, 61341, 61342, 61343, 61344, 61345,
    61346, 61347, 61348, 61349, 61351, 61352, 61353, 61354, 61355, 61356, 61357, 61358, 61359,
    61360, 61361, 61362, 61363, 61364, 61365, 61366, 61367, 61368, 61369, 61370, 61371, 61372,
    61373};

TEST(StringTable, HoldsEveryNamedIdInIncreasingOrder) {
    std::set<int> ids;
    int previous = 0;
    for (const StringEntry& entry : StringTable()) {
        EXPECT_LT(previous, entry.id);
        previous = entry.id;
        ids.insert(entry.id);
        EXPECT_NE(std::string(entry.french), "") << entry.id;
    }
    for (const int id : kNamedIds)
        EXPECT_TRUE(ids.count(id)) << id;
}

TEST(StringTable, FrenchTextsAreExact) {
    struct Sample {
        int id;
        const char* text;
    };
    const Sample samples[] = {
        {57344, "Ondapost-PC"},
        {61227,
         "Pour terminer la configuration de votre programme, nous allons vous demander, "
         "\r\ndans la fen\u00eatre suivante, quelques informations indispensables \u00e0 "
         "l'envoi de SMS."},
        {61231,
         "Vous devez activer votre compte avant de pouvoir envoyer des SMS.\r\nPour activer "
         "votre compte, allez dans le menu \"Compte |  Activer le compte\"."},
        {61235, "Compte utitlisateur incorrect."},
        {61262, "TOUS LES DESTINATAIRES"},
        {61309,
         "Attention !\n\nUne communication est actuelllement ouverte avec le serveur de "
         "SMS.\nSi vous quittez maintenant, cette communication sera interrompue et l'action "
         "en cours ne pourra pas aboutir.\n\nVoulez-vous quitter maintenant ?"},
        {61318,
         "Connect\u00e9 \u00e0 la passerelle T\u00e9l\u00e9tel  : s\u00e9lection du "
         "service en cours..."},
        {61330, "Nombre de cr\u00e9dits n\u00e9cessaires pour cet envoi : au moins "},
        {61344, "<Autre pays>"},
        {61373, "Si vous le souhaitez, le nom de compte suivant est disponible :"},
        {144,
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
    EXPECT_EQ(FrenchText(61222), nullptr);
    EXPECT_TRUE(Text(61222).isEmpty());
}

TEST(StringTable, ResultCodeMessagesAgreeWithTheTable) {
    for (const ResultMessage& message : ResultMessages()) {
        const char* french = FrenchText(message.stringId);
        ASSERT_NE(french, nullptr) << message.code;
        EXPECT_EQ(QString::fromUtf8(french), FromWindows1252(message.text)) << message.code;
    }
    EXPECT_EQ(ResultText(12345), 61280);
    EXPECT_EQ(ResultText(40), 61299);
    EXPECT_EQ(ResultText(52), 61365);
}

// Ids whose text is the same in both languages.
bool SameInEnglish(int id) {
    return id == 57344 || id == 61216 || id == 61223 || id == 61278;
}

TEST(LanguageModules, EnglishTranslatesEveryIdAndFrenchKeepsEveryText) {
    QTranslator english;
    ASSERT_TRUE(
        english.load(QStringLiteral("Language_EN.qm"), QStringLiteral(LANGUAGE_MODULE_DIR)));
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral("Language_FR.qm"), QStringLiteral(LANGUAGE_MODULE_DIR)));
    for (const StringEntry& entry : StringTable()) {
        const QByteArray key = QByteArray::number(entry.id);
        const QString translated = english.translate(kStringContext, entry.french, key.constData());
        EXPECT_FALSE(translated.isEmpty()) << entry.id;
        if (!SameInEnglish(entry.id)) {
            EXPECT_NE(translated, QString::fromUtf8(entry.french)) << entry.id;
        }
        EXPECT_EQ(french.translate(kStringContext, entry.french, key.constData()),
                  QString::fromUtf8(entry.french))
            << entry.id;
    }
}

TEST(StringTable, AboutTextAndTitle) {
    ResetLanguageForTesting();
    EXPECT_EQ(WindowTitle(), QStringLiteral("Ondapost-PC"));
    EXPECT_EQ(AboutText(), QStringLiteral("Ondapost-PC Version 1.30\n(Sep 13 2004)"));
}

}  // namespace
}  // namespace ondapost::app
