/*
 * send_sms: sends one SMS through the gateway with vostel and prints what became of it.
 *
 *   send_sms HOST PORT [DESTINATION [TEXT]]
 *
 * Logs in with the local gateway's demo account, sends the message, reads its state, logs out,
 * and prints the message reference, its cost and its state.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vostel.h"

/* Sends one SMS through a vostel gateway connection and prints what became of it. main checks the
   arguments, connects, logs in, fills a zeroed message record, sends it, then reads its state back
   into the same record before logging out. Each step runs only if the one before it succeeded.
   Once connected, every path ends with SMS_DisconnectGateway. The exit code is 2 for bad
   arguments, 1 for a failed step and 0 otherwise. */
static const char kCompanyId[] = "ETUJFAOJBCL";
static const char kCompanyPassword[] = "Kq4mR2x";
static const char kUser[] = "demo";
static const char kPassword[] = "demo";
static const char kDefaultDestination[] = "+33612345678";
/* Texts travel in Windows-1252; this one keeps to ASCII so that any terminal shows it. */
static const char kDefaultText[] = "Bonjour ! Ceci est un essai d'envoi de SMS depuis vostel.";

/* Turns the state read back by SMS_ReadStatus into words for the printout; 1 and 3 both mean
   delivered, and any state not listed prints "unknown state". */
static const char* StateMeaning(int state) {
    switch (state) {
        case 1:
        case 3:
            return "delivered";
        case 2:
            return "failed for good";
        case 12:
            return "handed to the gateway";
        case 13:
            return "error, the gateway retries";
        case 18:
            return "in transit at the operator";
        case 19:
            return "priority";
        case 21:
            return "waiting for the deferred time";
        default:
            return "unknown state";
    }
}

/* Copies text into a fixed field, cut to fit and NUL-terminated. */
static void CopyField(char* field, size_t size, const char* text) {
    /* size must be at least 1, since length is cut to size - 1 to leave room for the NUL; for
       example, a 25-character text in a 20-byte field keeps 19 characters. */
    size_t length = strlen(text);
    if (length >= size)
        length = size - 1;
    memcpy(field, text, length);
    field[length] = '\0';
}

/* Names the step that failed along with the library's result code, and returns 1, the exit code
   for a failed step. */
static int Fail(const char* step, int result) {
    fprintf(stderr, "send_sms: %s failed (result %d)\n", step, result);
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        fprintf(stderr, "usage: send_sms HOST PORT [DESTINATION [TEXT]]\n");
        return 2;
    }
    char* end = NULL;
    const long port = strtol(argv[2], &end, 10);
    /* The empty-string and *end checks reject "" and trailing junk such as "80x", which strtol
       alone would read as 0 or 80. */
    if (*argv[2] == '\0' || *end != '\0' || port < 1 || port > 65535) {
        fprintf(stderr, "send_sms: invalid port \"%s\"\n", argv[2]);
        return 2;
    }
    const char* destination = argc > 3 ? argv[3] : kDefaultDestination;
    const char* text = argc > 4 ? argv[4] : kDefaultText;
    /* A 20-character destination or a 501-character text is refused with exit code 2 before any
       connection is made. */
    if (strlen(destination) >= 20 || strlen(text) > 500) {
        fprintf(stderr, "send_sms: the destination holds at most 19 characters, the text 500\n");
        return 2;
    }

    GatewayConnection* connection = NULL;
    int result = SMS_ConnectGateway(&connection, argv[1], 0, (int)port);
    if (result != SMS_RESULT_OK)
        return Fail("connecting to the gateway", result);

    int exitCode = 0;
    int credits = 0;
    result = SMS_LoginGateway(connection, kCompanyId, kCompanyPassword, kUser, kPassword, NULL,
                              &credits);
    /* SMS_RESULT_LOGIN_SECOND also counts as logged in, so the run goes on. */
    if (result != SMS_RESULT_OK && result != SMS_RESULT_LOGIN_SECOND) {
        exitCode = Fail("login", result);
        SMS_DisconnectGateway(connection);
        return exitCode;
    }
    printf("logged in, %d credits\n", credits);

    /* calloc zeroes the record, so every field not set below starts at zero. */
    SmsMessageRecord* message = calloc(1, sizeof *message);
    if (message == NULL) {
        fprintf(stderr, "send_sms: out of memory\n");
        SMS_DisconnectGateway(connection);
        return 1;
    }
    message->messageType = SMS_TYPE_SMS;
    message->deliveryTarget = SMS_TARGET_MOBILE;
    CopyField(message->destination, sizeof message->destination, destination);
    CopyField(message->text, sizeof message->text, text);
    /* The length comes from the copied field rather than the argument, so it counts only the
       characters that were kept. */
    message->textLength = (int32_t)strlen(message->text);

    result = SMS_Send(connection, message, "", "");
    if (result != SMS_RESULT_OK) {
        exitCode = Fail("sending the SMS", result);
    } else {
        char privateReference[SMS_PRIVATE_REFERENCE_SIZE];
        char destinationName[SMS_DESTINATION_NAME_SIZE];
        /* Fills the state, cost and reference printed below into message; the two buffers take
           values this program does not print. */
        result = SMS_ReadStatus(connection, message, privateReference, destinationName);
        if (result != SMS_RESULT_OK) {
            exitCode = Fail("reading the message state", result);
        } else {
            printf("message reference: %d\n", message->messageReference);
            printf("cost: %d credit(s)\n", message->cost);
            printf("state: %d (%s)\n", message->state, StateMeaning(message->state));
        }
    }

    result = SMS_LogoutGateway(connection);
    /* A logout failure sets the exit code only when nothing earlier failed, so the first failure's
       code stands. */
    if (result != SMS_RESULT_OK && exitCode == 0)
        exitCode = Fail("logout", result);
    SMS_DisconnectGateway(connection);
    free(message);
    return exitCode;
}
