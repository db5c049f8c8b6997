// placeholder translation unit; the module's code grows here
