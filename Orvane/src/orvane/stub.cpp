// Defines a single global int and nothing else.
int orvane_stub;
