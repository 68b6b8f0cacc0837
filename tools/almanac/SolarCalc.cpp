// Placeholder until the almanac tool arrives.
