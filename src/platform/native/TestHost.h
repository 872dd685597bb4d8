// A host for tests: records every call in order and answers only when the test says so.
#pragma once

#include <map>

#include "platform/native/Native.h"

namespace swish {

struct NativeCall {
    std::string method;
    NativeArgs args;
};

class TestHost : public NativeHost {
public:
    const char* name() const override { return "test"; }
    void Call(const std::string& method, const NativeArgs& args) override { calls.push_back({method, args}); }
    std::optional<std::string> CallString(const std::string& method) override {
        calls.push_back({method, {}});
        auto it = stringResults.find(method);
        if (it == stringResults.end()) return std::nullopt;
        return it->second;
    }

    // Queues an answer, delivered at the start of the next frame.
    void Answer(const std::string& message, const std::string& text) { Native::Post(message, text); }

    std::vector<const NativeCall*> CallsTo(const std::string& method) const {
        std::vector<const NativeCall*> out;
        for (const auto& c : calls)
            if (c.method == method) out.push_back(&c);
        return out;
    }
    std::size_t CountOf(const std::string& method) const { return CallsTo(method).size(); }

    std::vector<NativeCall> calls;
    std::map<std::string, std::string> stringResults;  // method -> direct answer
};

}  // namespace swish
