// Returns the constant 1 and neither reads nor changes state.
int nxTmp() { return 1; }
