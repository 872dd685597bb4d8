// Sends standard error to /dev/null while it lives, for libraries that report every attempt
// they make there (sound and video backends probing what the machine has). SWISH_DEBUG keeps it.
#pragma once

namespace swish {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

}  // namespace swish
