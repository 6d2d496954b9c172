#pragma once

#include <vector>

namespace fm {

struct InterfaceParts;
struct JobEntry;

/// "JobCargoSelectionPanel": the entries "Job (0)" .. "Job (n-1)" in a grid on the left, each a
/// button choosing its job, with its highlight children and the "JobDetails" labels; on the
/// right the confirm button "LetsPlayBtn", the animal-trailer error and the request for more
/// jobs. The right part stays clear for the trailer preview.
void BuildJobList(InterfaceParts& parts, const std::vector<JobEntry>& jobs);

}  // namespace fm
