#pragma once
// Whether the CUPS scheduler is there at all: the connection the printers'
// questions go over, opened when it is not open. A scheduler that takes the
// connection is there, however slow it then is to answer; one that nothing
// listens for is not, and that is known at once. Where Qt prints there is
// no connection to make, and the printing system counts as there.
namespace platform {

bool ReachScheduler();

} // namespace platform
