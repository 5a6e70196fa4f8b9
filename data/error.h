#pragma once
#include "text/shownerror.h"

namespace cx::data {

// An error of the data-access layer. Its text is shown to the user as it
// stands, so it names the file and says what went wrong in plain words.
class DataError : public text::ShownError {
public:
    using ShownError::ShownError;
};

} // namespace cx::data
