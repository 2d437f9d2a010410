#pragma once
class Registry;

/// The race prize's component types: the result panel, the payout, its packs and the
/// money counter.
void RegisterRewardTypes(Registry& registry);
