#pragma once
// The statistics windows by name: sjtj (material usage, detail or summary)
// and cltj (output by shift).
namespace rv::outbound {

void registerStatisticsForms();

} // namespace rv::outbound
