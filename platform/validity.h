#pragma once
// The failures of the printing system the printer service reports itself:
// a printer that cannot be measured or cannot take a job, and a scheduler
// that stays silent past a step's time limit or closes the connection
// before it answers.
namespace platform {

inline const char* const kNotValid = "Printer selected is not valid";
inline const char* const kNoAnswer = "The printing system does not answer";
inline const char* const kClosed = "The printing system closed the connection";

} // namespace platform
