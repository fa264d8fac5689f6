// Entry point of TAVIREN-17. The start-up sequence lives in the shell.
int main() { return 0; }
