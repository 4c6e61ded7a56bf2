// Entry point: start-up order, the print run, shut-down and exit status.
int main() { return 0; }
