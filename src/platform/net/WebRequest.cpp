/*
 * Sets up HTTP transfers, advances them without blocking and turns each result into a finished
 * request. Post and Get prepare a curl easy handle and pass the request to Start, which adds it to
 * the shared multi handle and the inFlight map. Poll, run by the engine hook or by Drain, drives
 * the transfers, and curl hands body bytes to Collect along the way. A completed transfer leaves
 * the map before Finish records its outcome and runs the callback. The map's shared_ptr keeps a
 * request alive while curl holds bare pointers into it.
 */
#include "platform/net/WebRequest.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/runtime/Engine.h"

namespace swish {

struct WebRequest::Transfer {
    CURL* easy = nullptr;
    std::string postBody;  // must outlive the transfer: curl does not copy it
    // curl writes here while the transfer runs, so the buffer lives with the handle. An empty
    // string means that curl gave no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

struct MultiState {
    const CurlLibrary* curl = CurlLibrary::Get();
    CURLM* multi = nullptr;
    // Keyed by easy handle, which is what curl reports on completion. Start adds an entry only
    // after multi_add_handle succeeds, so a non-empty map implies that curl is loaded.
    std::map<CURL*, std::shared_ptr<WebRequest>> inFlight;
    // True while an engine holds the Poll hook, so that a second request does not install another.
    bool hooked = false;

    MultiState() {
        if (!curl) return;
        curl->global_init(CURL_GLOBAL_DEFAULT);
        multi = curl->multi_init();
    }
    ~MultiState() {
        inFlight.clear();
        if (!curl) return;
        curl->multi_cleanup(multi);
        curl->global_cleanup();
    }
};

std::unique_ptr<MultiState>& Slot() {
    static std::unique_ptr<MultiState> state;
    return state;
}

// The transfers' state, made (and the library loaded) by the first request.
MultiState& State() {
    auto& state = Slot();
    if (!state) state = std::make_unique<MultiState>();
    return *state;
}

// The state if a request was ever made: asking whether anything is in flight loads nothing.
MultiState* Started() { return Slot().get(); }

// Lives inside the engine hook; when the engine drops its hooks (teardown) the requests it ran
// are aborted and the next engine installs its own hook.
struct HookGuard {
    ~HookGuard() {
        if (MultiState* s = Started()) s->hooked = false;
        // Callbacks are dropped, as what they captured may be going away with the engine.
        WebRequests::AbortAll(false);
    }
};

}  // namespace

// Returning less than offered makes curl end the transfer with a write error.
std::size_t WebRequest::Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    const std::size_t n = size * count;
    // A chunk that would pass the limit is refused whole. With a limit of 1048576 and 1040000
    // bytes held, 16384 more would make 1056384, so nothing is appended; reaching the limit
    // exactly is allowed. The flag lets Poll tell this case from other write errors.
    if (request->_body.size() + n > request->_maxBody) {
        request->_overflowed = true;
        return 0;
    }
    request->_body.append(data, n);
    return n;
}

namespace {

// An HTTP error status is CURLE_OK to curl, so Poll classes it itself. An ftp address ends as
// BadUrl: Prepare allows just http and https, and curl answers with CURLE_UNSUPPORTED_PROTOCOL.
WebError KindOf(CURLcode code) {
    switch (code) {
    case CURLE_OK: return WebError::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return WebError::CouldNotResolve;
    case CURLE_COULDNT_CONNECT: return WebError::CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT: return WebError::TimedOut;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return WebError::BadUrl;
    default: return WebError::Other;
    }
}

}  // namespace

const char* WebErrorName(WebError error) {
    switch (error) {
    case WebError::None: return "none";
    case WebError::CouldNotResolve: return "could not resolve host";
    case WebError::CouldNotConnect: return "could not connect";
    case WebError::TimedOut: return "timed out";
    case WebError::HttpStatus: return "HTTP error status";
    case WebError::BadUrl: return "bad address";
    case WebError::TooLarge: return "answer too large";
    case WebError::Other: return "transfer failed";
    }
    return "transfer failed";
}

WebRequest::~WebRequest() {
    // easy is set only if the library was loaded, so curl is not null here.
    if (_transfer && _transfer->easy) State().curl->easy_cleanup(_transfer->easy);
}

namespace {
// Percent-escapes every byte but letters, digits and - . _ ~ (upper-case hex), as the transfer
// library's own escaping does.
void Escape(std::string& out, const std::string& text) {
    static const char* const k_Hex = "0123456789ABCDEF";
    for (const char c : text) {
        // char may be signed: without the cast, byte 0xC3 would be negative and index before the
        // table. As it is, it gives k_Hex[12] and k_Hex[3], hence %C3.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
            b == '~') {
            out += c;
        } else {
            out += '%';
            out += k_Hex[b >> 4];
            out += k_Hex[b & 0xF];
        }
    }
}
}  // namespace

std::string WebRequest::EncodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        // Each field adds at least its '=', so a non-empty out means that a field came before,
        // even one with an empty name. The fields (a, "1 2") and (b, "&") give a=1%202&b=%26.
        if (!out.empty()) out += '&';
        Escape(out, name);
        out += '=';
        Escape(out, value);
    }
    return out;
}

namespace {
// Sets what Post and Get have in common. The error buffer and write callback come in as arguments
// because Transfer and Collect are private to WebRequest. A null handle is passed over here and
// reported by Start.
std::shared_ptr<WebRequest> Prepare(std::shared_ptr<WebRequest> r, CURL* easy, const std::string& url,
                                    const WebRequestOptions& options, char* errorBuffer,
                                    curl_write_callback collect) {
    if (!easy) return r;
    const auto setopt = State().curl->easy_setopt;
    setopt(easy, CURLOPT_URL, url.c_str());
    setopt(easy, CURLOPT_NOSIGNAL, 1L);
    setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Plain web addresses only: a redirect or a friend's picture address must not reach files.
    setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Options are variadic arguments, so a number must have the exact type curl reads, hence the
    // cast to long. The default of 5.0 seconds becomes 5000.
    setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
    setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeoutSeconds * 1000));
    setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    // A bare pointer, which curl hands back to Collect as user.
    setopt(easy, CURLOPT_WRITEDATA, r.get());
    // A server that says in advance that its body is too large is not read at all.
    setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    setopt(easy, CURLOPT_USERAGENT, "swish/" SWISH_VERSION);
    return r;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const Form& form, WebRequestOptions options) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->_url = url;
    r->_transfer = std::make_unique<Transfer>();
    const CurlLibrary* curl = State().curl;
    r->_transfer->easy = curl ? curl->easy_init() : nullptr;
    r->_transfer->postBody = EncodeForm(form);
    r->_maxBody = options.maxBodyBytes;
    Prepare(r, r->_transfer->easy, url, options, r->_transfer->errorBuffer, &WebRequest::Collect);
    if (r->_transfer->easy) {
        // This option also makes the request a POST. postBody must not change from here on, since
        // a reallocation would leave curl with a dangling pointer.
        curl->easy_setopt(r->_transfer->easy, CURLOPT_POSTFIELDS, r->_transfer->postBody.c_str());
        curl->easy_setopt(r->_transfer->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->_transfer->postBody.size()));
    }
    // Comes last, when the handle is fully set up. If the transfer cannot start, the request is
    // already done when the caller receives it.
    WebRequests::Start(r);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->_url = url;
    r->_transfer = std::make_unique<Transfer>();
    const CurlLibrary* curl = State().curl;
    r->_transfer->easy = curl ? curl->easy_init() : nullptr;
    r->_maxBody = options.maxBodyBytes;
    Prepare(r, r->_transfer->easy, url, options, r->_transfer->errorBuffer, &WebRequest::Collect);
    WebRequests::Start(r);
    return r;
}

std::string WebRequest::textPrefix(std::size_t maxChars) const {
    if (_body.size() <= maxChars) return _body;
    // The cut counts bytes and the note comes on top: 500 bytes with maxChars 200 give the first
    // 200, then "... (500 bytes)".
    return _body.substr(0, maxChars) + "... (" + std::to_string(_body.size()) + " bytes)";
}

std::optional<Image> WebRequest::picture() const {
    if (!_done || _errorKind != WebError::None || _body.empty()) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The header says how large the decoded picture would be; a huge one is refused before decoding.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(_body.data()), static_cast<int>(_body.size()), &w, &h,
                               &channels) ||
        w <= 0 || h <= 0 || w > k_MaxPictureSide || h > k_MaxPictureSide)
        return std::nullopt;
    // The final 4 makes stb convert to RGBA whatever channels the file has, so the buffer holds w
    // * h * 4 bytes, at most 2048 * 2048 * 4 = 16777216.
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(_body.data()),
                                                  static_cast<int>(_body.size()), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

detail::WaitAwaiter WebRequest::Wait() const {
    // The condition captures a bare this, so the waiting routine must hold its shared_ptr until it
    // resumes.
    return WaitUntil([this] { return _done; });
}

void WebRequest::Abort() {
    if (_done) return;
    MultiState* s = Started();
    if (s && _transfer && _transfer->easy) {
        auto it = s->inFlight.find(_transfer->easy);
        if (it != s->inFlight.end()) {
            std::shared_ptr<WebRequest> keep = it->second;  // the map may hold the last reference
            s->curl->multi_remove_handle(s->multi, _transfer->easy);
            s->inFlight.erase(it);
            Finish(WebError::Other, "aborted");
            return;
        }
    }
    Finish(WebError::Other, "aborted");
}

void WebRequest::Finish(WebError kind, std::string error) {
    _done = true;
    _errorKind = kind;
    _error = std::move(error);
    if (_onComplete) {
        // Moved out first, so the callback runs at most once and may set a new one without
        // destroying the function being run. A moved-from std::function has an unspecified value,
        // hence the explicit nullptr.
        auto callback = std::move(_onComplete);
        _onComplete = nullptr;
        callback(*this);
    }
}

void WebRequests::Start(const std::shared_ptr<WebRequest>& request) {
    auto& s = State();
    CURL* easy = request->_transfer->easy;
    if (!s.curl) {
        request->Finish(WebError::Other, "the network library cannot be loaded");
        return;
    }
    if (!easy || s.curl->multi_add_handle(s.multi, easy) != CURLM_OK) {
        request->Finish(WebError::Other, "could not start the request");
        return;
    }
    s.inFlight[easy] = request;
    EnsureFrameHook();
}

// With no current engine nothing is installed: the request advances only when Poll or Drain is
// called, and the next Start tries again.
void WebRequests::EnsureFrameHook() {
    auto& s = State();
    Engine* engine = Engine::current();
    if (s.hooked || !engine) return;
    s.hooked = true;
    // Shared, so that copies of the lambda refer to one guard, whose destructor runs once, when
    // the last copy goes.
    auto guard = std::make_shared<HookGuard>();
    engine->AddHook(EnginePhase::Input, [guard] { WebRequests::Poll(); }, -100);
}

void WebRequests::LoadAhead() {
    // Joined at exit, so the process never ends with the loader still at work on the side.
    struct Loader {
        std::thread thread;
        ~Loader() {
            if (thread.joinable()) thread.join();
        }
    };
    static Loader loader;
    static std::once_flag once;
    // The worker touches the library alone; MultiState is still built by the first request, on
    // that request's thread.
    std::call_once(once, [] { loader.thread = std::thread([] { CurlLibrary::Get(); }); });
}

void WebRequests::Poll() {
    MultiState* started = Started();
    if (!started || started->inFlight.empty()) return;
    MultiState& s = *started;
    int running = 0;
    s.curl->multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = s.curl->multi_info_read(s.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out now, because multi_remove_handle invalidates what msg
        // points to.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = s.inFlight.find(easy);
        if (it == s.inFlight.end()) continue;
        // The map may hold the last reference, so this one keeps the request alive to the end of
        // the turn. The entry goes before Finish, whose callback may itself start or abort
        // requests.
        std::shared_ptr<WebRequest> r = it->second;
        s.inFlight.erase(it);
        s.curl->multi_remove_handle(s.multi, easy);
        s.curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r->_responseCode);
        // Tested first, because a transfer stopped by Collect ends with a write error and would
        // otherwise be reported as Other. The partial body is freed here; the other failures keep
        // what arrived.
        if (r->_overflowed || code == CURLE_FILESIZE_EXCEEDED) {
            r->_body.clear();
            r->_body.shrink_to_fit();
            r->Finish(WebError::TooLarge, "the answer is larger than " + std::to_string(r->_maxBody) + " bytes");
        } else if (code != CURLE_OK) {
            std::string text = s.curl->easy_strerror(code);
            if (r->_transfer->errorBuffer[0] != '\0') text += ": " + std::string(r->_transfer->errorBuffer);
            r->Finish(KindOf(code), std::move(text));
        } else if (r->_responseCode >= 400) {
            // To curl a 404 is a successful transfer. The server's error page stays readable
            // through text().
            r->Finish(WebError::HttpStatus, "HTTP error " + std::to_string(r->_responseCode));
        } else {
            r->Finish(WebError::None, "");
        }
    }
}

std::size_t WebRequests::InFlight() { return Started() ? Started()->inFlight.size() : 0; }

// Callbacks run inside this call, through Poll. Requests unfinished at the deadline stay in
// flight.
void WebRequests::Drain(double maxSeconds) {
    MultiState* started = Started();
    if (!started) return;
    MultiState& s = *started;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!s.inFlight.empty() && std::chrono::steady_clock::now() < deadline) {
        // Sleeps until a socket has activity or 20 ms pass, so the loop does not spin and still
        // checks the deadline often.
        s.curl->multi_poll(s.multi, nullptr, 0, 20, nullptr);
        Poll();
    }
}

void WebRequests::AbortAll(bool runCallbacks) {
    MultiState* started = Started();
    if (!started) return;
    MultiState& s = *started;
    // begin() is read afresh each turn, because Abort erases the entry and a callback may change
    // the map further.
    while (!s.inFlight.empty()) {
        std::shared_ptr<WebRequest> r = s.inFlight.begin()->second;
        if (!runCallbacks) r->_onComplete = nullptr;
        r->Abort();
    }
}

}  // namespace swish
