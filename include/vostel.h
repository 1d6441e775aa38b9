/*
 * vostel — API pour l'envoi de SMS.
 * Intégrez l'envoi de SMS à vos applications.
 *
 * Seven functions send SMS through the operator's gateway over TCP: open a connection, log in,
 * send messages, read their state, fetch processed messages, log out, close. Every call blocks
 * until the gateway has answered or a bounded wait (60 seconds a step) has run out, and returns
 * an int result code (SMS_RESULT_*; each call lists the ones it gives).
 *
 * Calling order on one connection: SMS_ConnectGateway; SMS_LoginGateway; any number of
 * SMS_Send, SMS_ReadStatus and SMS_GetProcessedMessage; SMS_LogoutGateway;
 * SMS_DisconnectGateway. A connection is used by one thread at a time. A failed call leaves
 * the connection open; the caller decides whether to log out and disconnect. Each reply is
 * matched to its request by sequence number (a late reply to a request that timed out is
 * skipped). Once a connection's stream can no longer be trusted (a reply cut short, or one
 * too long to read), every later call on it returns SMS_RESULT_FAILED at once: close it.
 *
 * Text is 8-bit Windows-1252 and NUL-terminated. The library keeps no pointer to any
 * argument after a call returns.
 *
 * Valid C (C11) and C++.
 */
#ifndef VOSTEL_H
#define VOSTEL_H

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#if defined(__GNUC__) || defined(__clang__)
#define VOSTEL_API __attribute__((visibility("default")))
#else
#define VOSTEL_API
#endif

#ifdef __cplusplus
#define VOSTEL_STATIC_ASSERT(condition, message) static_assert(condition, message)
extern "C" {
#else
#define VOSTEL_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/*
 * The library's version (its file version; the build reads it from here), as text ("1.0.0.2")
 * and as one comparable number.
 */
#define VOSTEL_VERSION_MAJOR 1
#define VOSTEL_VERSION_MINOR 0
#define VOSTEL_VERSION_PATCH 0
#define VOSTEL_VERSION_BUILD 2
#define VOSTEL_STRINGIZE_(x) #x
#define VOSTEL_STRINGIZE(x) VOSTEL_STRINGIZE_(x)
/* clang-format off */
#define VOSTEL_VERSION_TEXT                                                                   \
    VOSTEL_STRINGIZE(VOSTEL_VERSION_MAJOR) "." VOSTEL_STRINGIZE(VOSTEL_VERSION_MINOR) "."     \
    VOSTEL_STRINGIZE(VOSTEL_VERSION_PATCH) "." VOSTEL_STRINGIZE(VOSTEL_VERSION_BUILD)
/* clang-format on */
#define VOSTEL_VERSION_NUMBER                                                                    \
    ((VOSTEL_VERSION_MAJOR << 24) | (VOSTEL_VERSION_MINOR << 16) | (VOSTEL_VERSION_PATCH << 8) | \
     VOSTEL_VERSION_BUILD)

/* Result codes common to every call. */
#define SMS_RESULT_OK 1           /* success */
#define SMS_RESULT_FAILED 2       /* connection failure, or refused without an own code */
#define SMS_RESULT_LOGIN_SECOND 3 /* successful login, the gateway's second success status */
#define SMS_RESULT_BAD_ARGUMENT 6 /* null or invalid argument; nothing was sent */
#define SMS_RESULT_NO_HOST 14     /* SMS_ConnectGateway without a host name */
#define SMS_RESULT_NO_MEMORY 6000 /* out of memory */

/* The gateway's own refusals, as the calls return them (each call lists the ones it gives). */
#define SMS_RESULT_SYSTEM_ERROR 10           /* the gateway's system error */
#define SMS_RESULT_WRONG_ACCOUNT 16          /* unknown account or wrong password */
#define SMS_RESULT_NO_MESSAGE 20             /* no processed message to fetch */
#define SMS_RESULT_OPERATOR_NOT_CONNECTED 24 /* the gateway does not reach that operator */
#define SMS_RESULT_NOT_PERMITTED 28          /* the account lacks the right for this request */
#define SMS_RESULT_COMPANY_BLOCKED 32        /* the calling company is blocked */
#define SMS_RESULT_ACCOUNT_BLOCKED 34        /* the user's account is blocked */
#define SMS_RESULT_PROGRAM_OBSOLETE 38       /* a newer program version must be used */
#define SMS_RESULT_NOT_LOGGED_IN 42          /* the request needs a login first */
#define SMS_RESULT_BAD_DATE 46               /* invalid deferred delivery date */
#define SMS_RESULT_BAD_DESTINATION 1000      /* invalid destination number */
#define SMS_RESULT_TOO_MANY_MESSAGES 1002    /* too many messages in a short time */
#define SMS_RESULT_SENDING_NOT_ALLOWED 1004  /* the account may not send messages */
#define SMS_RESULT_NOT_ENOUGH_CREDITS 1006   /* not enough credits for this message */

/* Message types (SmsMessageRecord.messageType). */
#define SMS_TYPE_SMS 2
#define SMS_TYPE_FAX 12

/* Option flags (SmsMessageRecord.optionFlags). */
#define SMS_OPTION_DEFERRED 0x2u               /* deliver at deferredTime */
#define SMS_OPTION_VALIDITY_END 0x8u           /* give up at validityEndTime */
#define SMS_OPTION_NOTICE_ON_ERROR 0x100000u   /* e-mail noticeAddress when delivery fails */
#define SMS_OPTION_NOTICE_ON_SUCCESS 0x200000u /* e-mail noticeAddress when delivered */

/* Delivery targets (SmsMessageRecord.deliveryTarget). */
#define SMS_TARGET_DISPLAY 0 /* flash message shown on the display */
#define SMS_TARGET_MOBILE 1
#define SMS_TARGET_SIM 2
#define SMS_TARGET_EXTERNAL 3

/* Sizes of the output strings of SMS_ReadStatus and SMS_GetProcessedMessage, NUL included. */
#define SMS_PRIVATE_REFERENCE_SIZE 15
#define SMS_DESTINATION_NAME_SIZE 50

/*
 * Message states (SmsMessageRecord.state): 1 and 3 delivered, 2 failed for good, 12 handed to
 * the gateway, 13 error (the gateway retries), 18 in transit at the operator, 19 priority,
 * 21 waiting for the deferred time.
 */

/* One connection to the gateway; created by SMS_ConnectGateway, released by
 * SMS_DisconnectGateway. */
typedef struct GatewayConnection GatewayConnection;

/*
 * The message record (704 octets), allocated zeroed by the caller. Integers are 32-bit in the
 * machine's order (little-endian on every supported machine); character fields are
 * NUL-terminated within their width.
 */
typedef struct SmsMessageRecord {
    int32_t messageType;      /*   0: SMS_TYPE_SMS or SMS_TYPE_FAX; 0 is taken as SMS */
    int32_t messageReference; /*   4: given by the gateway; output of a send, input of a status
                                      request */
    char destination[20];     /*   8: destination number */
    char originator[20];      /*  28: originator number */
    char reserved48[20];      /*  48 */
    uint16_t destinationPort; /*  68: 0 when none */
    uint16_t sourcePort;      /*  70: 0 when none */
    int32_t textLength;       /*  72: length of text */
    int32_t reserved76;       /*  76 */
    int32_t deliveryTarget;   /*  80: SMS_TARGET_* */
    int32_t dataCoding;       /*  84: 0 is taken as 1 */
    char reserved88[8];       /*  88 */
    uint32_t optionFlags;     /*  96: SMS_OPTION_* */
    char reserved100[8];      /* 100 */
    int32_t state;            /* 108: message state */
    int32_t errorCode;        /* 112: the gateway's error code */
    int32_t cost;             /* 116: cost in credits */
    int32_t reserved120;      /* 120 */
    char finalDate[18];       /* 124: final date from the gateway, first twelve characters
                                      YYMMDDhhmmss */
    char reserved142[2];      /* 142 */
    uint32_t deferredTime;    /* 144: seconds since 1 January 1970 */
    uint32_t validityEndTime; /* 148: same unit */
    char noticeAddress[50];   /* 152: e-mail address for notices */
    char text[501];           /* 202: message text, at most 500 characters */
    char reserved703[1];      /* 703 */
} SmsMessageRecord;

VOSTEL_STATIC_ASSERT(sizeof(SmsMessageRecord) == 704, "SmsMessageRecord is 704 octets");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, messageReference) == 4, "offset 4");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, destination) == 8, "offset 8");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, originator) == 28, "offset 28");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, destinationPort) == 68, "offset 68");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, sourcePort) == 70, "offset 70");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, textLength) == 72, "offset 72");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, deliveryTarget) == 80, "offset 80");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, dataCoding) == 84, "offset 84");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, optionFlags) == 96, "offset 96");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, state) == 108, "offset 108");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, errorCode) == 112, "offset 112");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, cost) == 116, "offset 116");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, finalDate) == 124, "offset 124");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, deferredTime) == 144, "offset 144");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, validityEndTime) == 148, "offset 148");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, noticeAddress) == 152, "offset 152");
VOSTEL_STATIC_ASSERT(offsetof(SmsMessageRecord, text) == 202, "offset 202");

/*
 * Opens a TCP connection to the gateway.
 *   connection      out: receives the new connection (owned by the caller until
 *                   SMS_DisconnectGateway); untouched on failure.
 *   hostName        host name or address text.
 *   hostNameLength  when not 0, only the first hostNameLength characters of hostName are used.
 *   port            TCP port, 1 to 65535.
 * Makes up to three attempts, with a one-second pause after each failed one; an attempt
 * resolves the name and tries each address it gives in turn until one accepts.
 * Returns SMS_RESULT_OK; SMS_RESULT_BAD_ARGUMENT for a null connection output or an invalid
 * port; SMS_RESULT_NO_HOST for a null host name; SMS_RESULT_FAILED when all three attempts
 * failed; SMS_RESULT_NO_MEMORY.
 */
VOSTEL_API int SMS_ConnectGateway(GatewayConnection** connection, const char* hostName,
                                  int hostNameLength, int port);

/*
 * Closes the connection and releases it; it must not be used afterwards.
 * Returns 1; 6 for a null connection.
 */
VOSTEL_API int SMS_DisconnectGateway(GatewayConnection* connection);

/*
 * Logs in on the gateway.
 *   companyId, companyPassword  the calling company's account (required).
 *   userId, userPassword        the user's account; null is sent empty (after a warning report).
 *   programId                   the calling program's identifier; null sends "RFUBRYPLOBNG".
 *   credits                     out: the account's credit balance (0 when the gateway gives
 *                               none), written on results 1 and 3.
 * Returns SMS_RESULT_OK or SMS_RESULT_LOGIN_SECOND (both logged in); SMS_RESULT_WRONG_ACCOUNT
 * (16); SMS_RESULT_PROGRAM_OBSOLETE (38); SMS_RESULT_ACCOUNT_BLOCKED (34);
 * SMS_RESULT_COMPANY_BLOCKED (32); SMS_RESULT_BAD_ARGUMENT for a null required argument;
 * SMS_RESULT_FAILED; SMS_RESULT_NO_MEMORY.
 */
VOSTEL_API int SMS_LoginGateway(GatewayConnection* connection, const char* companyId,
                                const char* companyPassword, const char* userId,
                                const char* userPassword, const char* programId, int* credits);

/*
 * Logs out. Returns 1 when the gateway accepted; 6 for a null connection; 2 otherwise.
 */
VOSTEL_API int SMS_LogoutGateway(GatewayConnection* connection);

/*
 * Sends one message described by the record: messageType (0 or SMS_TYPE_SMS; SMS_TYPE_FAX only
 * with data coding 1), originator, destination, text, dataCoding, deliveryTarget, the ports,
 * optionFlags with deferredTime, validityEndTime and noticeAddress.
 *   privateReference  the caller's own reference, sent with the message (at most 15
 *                     characters travel); "" for none.
 *   destinationName   the recipient's name (at most 50 characters travel); "" for none.
 * On 1, messageReference and, when the gateway gives it, cost are written into the record;
 * state and errorCode are not. The caller's strings are never modified.
 * Returns SMS_RESULT_OK; SMS_RESULT_NOT_LOGGED_IN (42); SMS_RESULT_SYSTEM_ERROR (10);
 * SMS_RESULT_BAD_DESTINATION (1000); SMS_RESULT_TOO_MANY_MESSAGES (1002); SMS_RESULT_BAD_DATE
 * (46); SMS_RESULT_OPERATOR_NOT_CONNECTED (24); SMS_RESULT_SENDING_NOT_ALLOWED (1004);
 * SMS_RESULT_NOT_ENOUGH_CREDITS (1006); SMS_RESULT_BAD_ARGUMENT for a null argument or an
 * unsupported type and coding (nothing is sent); SMS_RESULT_FAILED; SMS_RESULT_NO_MEMORY.
 */
VOSTEL_API int SMS_Send(GatewayConnection* connection, SmsMessageRecord* message,
                        const char* privateReference, const char* destinationName);

/*
 * Reads the state of the message whose messageReference is in the record.
 *   privateReference  out: at least SMS_PRIVATE_REFERENCE_SIZE octets; emptied first.
 *   destinationName   out: at least SMS_DESTINATION_NAME_SIZE octets; emptied first.
 * On 1 the record receives finalDate, state, errorCode and (when given) cost, and the two
 * strings what the message was sent with.
 * Returns 1; 6 for a null argument; 2 when refused or on failure; 6000.
 */
VOSTEL_API int SMS_ReadStatus(GatewayConnection* connection, SmsMessageRecord* message,
                              char* privateReference, char* destinationName);

/*
 * Fetches a message the gateway has processed.
 *   kind     0, 1 or 2.
 *   key      not 0.
 *   since    only messages after this time; 0 for no limit.
 *   message  out: cleared, then filled with originator, destination, deferredTime,
 *            validityEndTime, finalDate, messageReference, state, errorCode, optionFlags
 *            (notice flags), ports, text and textLength, cost and noticeAddress.
 *   privateReference, destinationName  out, sized as for SMS_ReadStatus; emptied first.
 * Returns SMS_RESULT_OK; SMS_RESULT_NOT_LOGGED_IN (42); SMS_RESULT_SYSTEM_ERROR (10);
 * SMS_RESULT_NOT_PERMITTED (28); SMS_RESULT_NO_MESSAGE (20); SMS_RESULT_BAD_ARGUMENT for a
 * null argument, a bad kind or a key of 0; SMS_RESULT_FAILED when the reply carries no
 * optional parameter or is short; SMS_RESULT_NO_MEMORY.
 */
VOSTEL_API int SMS_GetProcessedMessage(GatewayConnection* connection, int kind, uint32_t key,
                                       time_t since, SmsMessageRecord* message,
                                       char* privateReference, char* destinationName);

/*
 * The blocking hook: called repeatedly, on the calling thread, while a call waits on the
 * gateway, so that the caller can keep its user interface alive (for example by dispatching
 * one pending event). Null removes it. Applies to the whole process; returns the previous hook.
 */
typedef void (*VostelBlockingHook)(void);
VOSTEL_API VostelBlockingHook vostel_SetBlockingHook(VostelBlockingHook hook);

/* Levels of the library's reports. */
#define VOSTEL_REPORT_ERROR 1   /* shown as "[ERROR]": the call fails (out of memory) */
#define VOSTEL_REPORT_WARNING 2 /* shown as "[Warning]": the call goes on */

/*
 * The report hook: receives the library's failure reports (level, the bare message text, and
 * the user pointer given here) instead of standard error, where they go by default as
 * "[ERROR] : message" or "[Warning] : message". Called on the thread of the failing call,
 * which it must not call back into. A null hook restores standard error. Applies to the whole
 * process.
 */
typedef void (*VostelReportHook)(int level, const char* message, void* user);
VOSTEL_API void vostel_SetReportHook(VostelReportHook hook, void* user);

#ifdef __cplusplus
}
#endif

#endif /* VOSTEL_H */
