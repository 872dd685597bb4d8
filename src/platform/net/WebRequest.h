// HTTP requests that never block a frame: form POST and GET of text or pictures, run by libcurl's
// multi interface and advanced once per frame from an engine hook. Completion is handled on the
// main thread, inside that hook, a frame or more after the request started.
//
//   auto r = WebRequest::Post(url, {{"content", json}});
//   co_await r->Wait();
//   if (!r->error().empty()) Log(r->error()); else Log(r->text());
//
// The running engine owns the requests in flight: when it is torn down they are aborted.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Image.h"
#include "platform/runtime/Coroutine.h"

namespace swish {

struct WebRequestOptions {
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 15.0;
    // A body larger than this ends the transfer with WebError::TooLarge: every answer the game
    // downloads has a purpose and a size that fits it, and a runaway server must not fill memory.
    std::size_t maxBodyBytes = 1u << 20;
};

// Why a finished request failed, so that callers can report each kind of failure once.
enum class WebError {
    None,
    CouldNotResolve,  // unknown host
    CouldNotConnect,  // refused or unreachable
    TimedOut,
    HttpStatus,       // the server answered with a status of 400 or more
    BadUrl,
    TooLarge,         // the body passed the request's maxBodyBytes
    Other,
};

const char* WebErrorName(WebError error);

class WebRequest {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;

    // A URL-encoded form POST (application/x-www-form-urlencoded).
    static std::shared_ptr<WebRequest> Post(const std::string& url, const Form& form, WebRequestOptions options = {});
    static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});
    // Encodes fields as a form body: names and values percent-escaped, joined by '&'.
    static std::string EncodeForm(const Form& form);

    bool isDone() const { return _done; }
    WebError errorKind() const { return _errorKind; }
    // Empty on success; otherwise a readable description ("Couldn't connect to server").
    const std::string& error() const { return _error; }
    long responseCode() const { return _responseCode; }
    const std::string& url() const { return _url; }
    // The body as received (text or the bytes of a picture).
    const std::string& text() const { return _body; }
    // At most `maxChars` of the body, for log lines ("..." marks a cut).
    std::string textPrefix(std::size_t maxChars = 200) const;
    // The body decoded as a PNG or JPEG picture; nothing when it is not one or when it would be
    // larger than k_MaxPictureSide on a side.
    std::optional<Image> picture() const;
    static constexpr int k_MaxPictureSide = 2048;

    // Called on the main thread when the request finishes (also when aborted).
    void OnComplete(std::function<void(WebRequest&)> callback) { _onComplete = std::move(callback); }
    // For routines: resumes on the first frame after completion.
    detail::WaitAwaiter Wait() const;
    // Stops the transfer; the request finishes with an "aborted" error.
    void Abort();

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

private:
    friend class WebRequests;
    struct Transfer;
    WebRequest() = default;
    void Finish(WebError kind, std::string error);
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user);

    std::string _url;
    std::string _body;
    std::size_t _maxBody = 0;
    bool _overflowed = false;
    std::string _error;
    WebError _errorKind = WebError::None;
    long _responseCode = 0;
    bool _done = false;
    std::function<void(WebRequest&)> _onComplete;
    std::unique_ptr<Transfer> _transfer;
};

// The requests in flight.
class WebRequests {
public:
    // Advances every transfer and completes the finished ones. The engine hook calls it once per
    // frame; it never waits.
    static void Poll();
    static std::size_t InFlight();
    // At shutdown only: waits up to `maxSeconds` for the requests in flight to finish, so that
    // the last reports of a session still reach their server. Never call it from a frame.
    static void Drain(double maxSeconds);
    // Aborts every request in flight; without callbacks when the game is shutting down.
    static void AbortAll(bool runCallbacks = true);
    // Loads the transfer library on a worker now, so that the first request of a windowed game does
    // not stall a frame while the library and the thirty under it are mapped. Once is enough.
    static void LoadAhead();

private:
    friend class WebRequest;
    static void Start(const std::shared_ptr<WebRequest>& request);
    static void EnsureFrameHook();
};

}  // namespace swish
