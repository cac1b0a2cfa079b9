#pragma once
// The failure of a printer that cannot be measured or cannot take a job.
namespace platform {

inline const char* const kNotValid = "Printer selected is not valid";

} // namespace platform
