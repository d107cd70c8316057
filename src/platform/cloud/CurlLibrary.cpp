#include "platform/cloud/CurlLibrary.h"

#if !defined(__EMSCRIPTEN__)

#include <cstdarg>

#include <curl/curl.h>

#include "platform/os/RuntimeLibrary.h"

namespace {

using SetOpt = CURLcode (*)(CURL*, CURLoption, ...);
using GetInfo = CURLcode (*)(CURL*, CURLINFO, ...);

// The library's own functions, found once.
struct Functions {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    SetOpt easySetopt = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    GetInfo easyGetinfo = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;
    int (*strequal)(const char*, const char*) = nullptr;
};

Functions functions;

os::RuntimeLibrary& Curl() {
    // The library of the libcurl4 package; Debian's GnuTLS flavour has the same interface.
    static auto* library = new os::RuntimeLibrary("libcurl", {"libcurl.so.4", "libcurl-gnutls.so.4"},
                                                  {{"curl_global_init", functions.globalInit},
                                                   {"curl_easy_init", functions.easyInit},
                                                   {"curl_easy_setopt", functions.easySetopt},
                                                   {"curl_easy_perform", functions.easyPerform},
                                                   {"curl_easy_cleanup", functions.easyCleanup},
                                                   {"curl_easy_getinfo", functions.easyGetinfo},
                                                   {"curl_easy_strerror", functions.easyStrerror},
                                                   {"curl_slist_append", functions.slistAppend},
                                                   {"curl_slist_free_all", functions.slistFreeAll},
                                                   {"curl_strequal", functions.strequal}});
    return *library;
}

// The functions once the library is open, or null when it cannot be.
const Functions* Library() { return Curl().Open() ? &functions : nullptr; }

}  // namespace

namespace CurlLibrary {

bool Load(std::string* why) { return Curl().Open(why); }

bool IsLoaded() { return Curl().IsOpen(); }

}  // namespace CurlLibrary

// What the game calls, with libcurl's own declarations (curl/curl.h).
extern "C" {

CURLcode curl_global_init(long flags) {
    const Functions* f = Library();
    return f ? f->globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void) {
    const Functions* f = Library();
    return f ? f->easyInit() : nullptr;
}

// An option takes one argument whose type the option's number tells, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    const Functions* f = Library();
    if (f == nullptr) {
        return CURLE_FAILED_INIT;
    }
    va_list args;
    va_start(args, option);
    CURLcode result = CURLE_BAD_FUNCTION_ARGUMENT;
    const int kind = static_cast<int>(option) / 10000 * 10000;
    if (kind == CURLOPTTYPE_LONG) {
        result = f->easySetopt(curl, option, va_arg(args, long));
    } else if (kind == CURLOPTTYPE_OBJECTPOINT || kind == CURLOPTTYPE_BLOB) {
        result = f->easySetopt(curl, option, va_arg(args, void*));
    } else if (kind == CURLOPTTYPE_FUNCTIONPOINT) {
        result = f->easySetopt(curl, option, va_arg(args, void (*)()));
    } else if (kind == CURLOPTTYPE_OFF_T) {
        result = f->easySetopt(curl, option, va_arg(args, curl_off_t));
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_perform(CURL* curl) {
    const Functions* f = Library();
    return f ? f->easyPerform(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl) {
    if (const Functions* f = Library(); f && curl) {
        f->easyCleanup(curl);
    }
}

// Every piece of information is answered through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    const Functions* f = Library();
    if (f == nullptr) {
        return CURLE_FAILED_INIT;
    }
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return f->easyGetinfo(curl, info, out);
}

const char* curl_easy_strerror(CURLcode code) {
    const Functions* f = Library();
    return f ? f->easyStrerror(code) : "libcurl is not available on this system";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const Functions* f = Library();
    return f ? f->slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const Functions* f = Library(); f && list) {
        f->slistFreeAll(list);
    }
}

int curl_strequal(const char* a, const char* b) {
    const Functions* f = Library();
    return f ? f->strequal(a, b) : 0;
}

}  // extern "C"

#endif
