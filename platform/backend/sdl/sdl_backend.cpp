// The SDL window backend lands here.
