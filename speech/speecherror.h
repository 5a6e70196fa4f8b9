#pragma once
#include "text/shownerror.h"

namespace cx::speech {

// An error of the speech output. Its text is shown to the user as it stands:
// it says what is missing and what the user can do about it.
class SpeechError : public text::ShownError {
public:
    using ShownError::ShownError;
};

} // namespace cx::speech
