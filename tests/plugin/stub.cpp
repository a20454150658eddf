// Defines one global integer and nothing else.
int plugin_stub;
