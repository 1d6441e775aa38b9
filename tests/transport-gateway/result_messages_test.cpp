// The result-code and message-state texts, spot-checked byte for byte (Windows-1252).
#include "transport/gateway/result_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace ondapost::transport;

namespace {

TEST(ResultMessages, IdsAndFrenchTexts) {
    struct Expected {
        int code;
        int id;
        const char* text;
    };
    // A string is split after a \xE9 escape wherever the next letter is a hex digit, or that
    // letter would extend the escape into another byte.
    const Expected expected[] = {
        {0, 61279, "Op\xE9ration r\xE9ussie."},
        {1, 61279, "Op\xE9ration r\xE9ussie."},
        {10, 61284, "Connexion au serveur impossible."},
        {38, 61298,
         "La version de votre programme est obsol\xE8te.\nUne nouvelle version est "
         "disponible.\nVeuillez mettre \xE0 jour votre programme."},
        {55, 130, "Passerelle SMS inaccessible"},
        {99, 61352, "Erreur web"},
        {2000, 61352, "Erreur web"},
        {1006, 61339,
         "Vous n'avez pas assez de cr\xE9"
         "dits sur votre compte. Veuillez le recharger."},
        {6000, 61364, "Pas assez de m\xE9moire."},
        // Codes without a message of their own.
        {3, 61280, "Erreur."},
        {53, 61280, "Erreur."},
        {-1, 61280, "Erreur."},
    };
    // Each code is checked for both its string id and its text; the streamed code names the
    // failing row.
    for (const Expected& e : expected) {
        const ResultMessage& message = FindResultMessage(e.code);
        EXPECT_EQ(message.stringId, e.id) << e.code;
        EXPECT_STREQ(message.text, e.text) << e.code;
    }
    std::set<int> codes;
    for (const ResultMessage& message : ResultMessages())
        EXPECT_TRUE(codes.insert(message.code).second) << "listed twice: " << message.code;
    // 57 distinct codes in the table.
    EXPECT_EQ(codes.size(), 57u);
}

TEST(MessageStates, Texts) {
    // States 1 and 3 share one text.
    EXPECT_STREQ(MessageStateText(1), "Bien re\xE7u par le destinataire le");
    EXPECT_STREQ(MessageStateText(3), "Bien re\xE7u par le destinataire le");
    EXPECT_STREQ(MessageStateText(2), "Echec fatal");
    EXPECT_STREQ(MessageStateText(12), "Envoy\xE9 \xE0 la passerelle ORVEL");
    // Split for the same reason as above: 'e' is a hex digit and would join the \xE9 escape.
    EXPECT_STREQ(MessageStateText(13),
                 "Erreur : r\xE9"
                 "essayera plus tard.");
    EXPECT_STREQ(MessageStateText(18), "En cours d'acheminement chez l'op\xE9rateur");
    EXPECT_STREQ(MessageStateText(19), "Message prioritaire");
    EXPECT_STREQ(MessageStateText(21),
                 "En attente de l'heure de d\xE9livrance demand\xE9"
                 "e");
    // States without a text of their own, 0 and 14 here, give "?".
    EXPECT_STREQ(MessageStateText(0), "?");
    EXPECT_STREQ(MessageStateText(14), "?");
}

}  // namespace
