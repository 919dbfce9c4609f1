// pipe_children.h - which child program is at the other end of each
// stream popen opened, for pclose.
#pragma once

#include <stdio.h>

namespace xrun::process {

struct PipeChild;

// A free entry, held for the caller; null when there is no memory for one.
PipeChild *pipe_child_reserve();
// Fills a held entry: from now on pipe_child_take finds it.
void pipe_child_publish(PipeChild *entry, FILE *stream, unsigned long pid);
// Gives a held entry back unused.
void pipe_child_cancel(PipeChild *entry);
// The child of a popen stream, its entry freed; false for a stream popen
// did not open (or one pclose already took).
bool pipe_child_take(FILE *stream, unsigned long *pid);

}  // namespace xrun::process
