#pragma once
// A form file or a formula the engine refuses, with the text shown to the user.

#include "platform/vcl/Exception.h"

namespace dormo::forms {

class FormError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace dormo::forms
