// A single global int, zero-initialised since it has static storage duration.
int sim_stub;
