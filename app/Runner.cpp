// The command line (filled by the runner).
