/*
 * Holds the log's one sink, empty until setSink fills it.
 */
#include "util/TraceUtil.h"

namespace util {

TraceUtil::Sink& TraceUtil::sink() {
    static Sink installed;
    return installed;
}

} // namespace util
