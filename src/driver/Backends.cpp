/*
 * The one backends record, built on the first Backends() call.
 */
#include "driver/Backends.h"

wBackends& Backends() {
    static wBackends backends;
    return backends;
}
