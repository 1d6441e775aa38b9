/* vostel.h compiles as C11 on its own, with its record checks. */
#include "vostel.h"

int vostel_header_is_c(void) {
    return (int)sizeof(SmsMessageRecord);
}
