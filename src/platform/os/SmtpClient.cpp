#include "platform/os/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

namespace {

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += kBase64[n & 63];
    }
    if (i + 1 == bytes.size()) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += kBase64[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// Text bodies travel with CRLF line ends.
std::string WithCrlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            continue;
        }
        if (text[i] == '\n') {
            out += "\r\n";
            continue;
        }
        out += text[i];
    }
    return out;
}

// A header value from outside input: line breaks would start new headers, so they go.
std::string OneLine(const std::string& value) {
    std::string out;
    for (char c : value) {
        out += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return out;
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string EncodedSubject(const std::string& subject) {
    const std::string line = OneLine(subject);
    return IsAscii(line) ? line : "=?UTF-8?B?" + Base64(line) + "?=";
}

std::string JoinAddresses(const std::vector<std::string>& addresses) {
    std::string out;
    for (const auto& a : addresses) {
        out += (out.empty() ? "" : ", ") + a;
    }
    return out;
}

std::string DateHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &tm);  // C locale names
    return buffer;
}

std::string MessageId(const std::string& from) {
    std::random_device device;
    const size_t at = from.rfind('@');
    const std::string domain = at == std::string::npos ? "quillet.invalid" : from.substr(at + 1);
    return "<" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "." +
           std::to_string(device()) + "@" + domain + ">";
}

struct Upload {
    const std::string& text;
    size_t offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = upload->text.size() - upload->offset;
    const size_t n = std::min(room, left);
    std::copy_n(upload->text.data() + upload->offset, n, buffer);
    upload->offset += n;
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

SmtpClient::Result Failure(std::string error) { return {false, std::move(error)}; }

}  // namespace

bool SmtpClient::IsValidHost(const std::string& host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    if (host.front() == '[') {
        return host.back() == ']' && host.size() > 2 &&
               std::all_of(host.begin() + 1, host.end() - 1, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
    }
    return host.front() != '-' && host.front() != '.' &&
           std::all_of(host.begin(), host.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
           });
}

bool SmtpClient::IsValidAddress(const std::string& address) {
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '<' || c == '>' || c == ',' || c == '"';
    });
}

std::string SmtpClient::Compose(const Message& message, const std::string& date) {
    std::string text;
    text += "Date: " + OneLine(date) + "\r\n";
    text += "From: " + OneLine(message.from) + "\r\n";
    text += "To: " + OneLine(JoinAddresses(message.to)) + "\r\n";
    text += "Subject: " + EncodedSubject(message.subject) + "\r\n";
    text += "Message-ID: " + MessageId(message.from) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: base64\r\n";
    text += "\r\n";
    const std::string body = Base64(WithCrlf(message.body));
    for (size_t i = 0; i < body.size(); i += 76) {
        text += body.substr(i, 76) + "\r\n";
    }
    return text;
}

SmtpClient::Result SmtpClient::Send(const Server& server, const Message& message, const std::atomic<bool>& cancel) {
    if (!IsValidHost(server.host)) {
        return Failure("the mail server's host name is not valid");
    }
    if (server.port < 1 || server.port > 65535) {
        return Failure("the mail server's port " + std::to_string(server.port) + " is not valid");
    }
    if (!IsValidAddress(message.from)) {
        return Failure("the sender address is not valid");
    }
    if (message.to.empty()) {
        return Failure("there is no recipient");
    }
    for (const auto& to : message.to) {
        if (!IsValidAddress(to)) {
            return Failure("a recipient address is not valid");
        }
    }
    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return Failure("the mail client could not start");
    }
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    for (const auto& to : message.to) {
        curl_slist* grown = curl_slist_append(recipients.get(), ("<" + to + ">").c_str());
        if (grown == nullptr) {
            return Failure("out of memory");
        }
        recipients.release();
        recipients.reset(grown);
    }
    const std::string text = Compose(message, DateHeader());
    Upload upload{text};
    const std::string scheme = server.port == 465 ? "smtps://" : "smtp://";
    const std::string url = scheme + server.host + ":" + std::to_string(server.port);
    const std::string from = "<" + message.from + ">";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, server.caFile.c_str());
    }
    curl_easy_setopt(c, CURLOPT_USERNAME, server.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, server.password.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutSeconds * 1000.0));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(server.totalTimeoutSeconds * 1000.0));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) {
        return {true, ""};
    }
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    std::string error = curl_easy_strerror(code);
    if (reply > 0) {
        error += " (the server answered " + std::to_string(reply) + ")";
    }
    return Failure(error);
}
