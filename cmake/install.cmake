# Install rules: the program, its textures and a launcher on the GNU paths.
