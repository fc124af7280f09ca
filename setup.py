"""Builds the Python module: `pip install --no-build-isolation .` from the checkout.

The extension is the CMake target skyglean_python (python/CMakeLists.txt), which links
the library's own target, skyglean_core: setuptools runs CMake to build it and takes
the module it made, so the module is built exactly as a CMake build makes it. The
version is the project's, from CMakeLists.txt. CMake, pybind11 and setuptools come from
the system (Debian: cmake, pybind11-dev, python3-pybind11, python3-setuptools), hence
no build isolation.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

try:
    import pybind11
except ImportError:
    sys.exit(f"skyglean: pybind11 cannot be imported by the Python that builds the module, "
             f"{sys.executable} (Python {sys.version.split()[0]}). Install Debian's pybind11-dev "
             "and python3-pybind11 and build with /usr/bin/python3, or, in a virtual "
             "environment, make it with `/usr/bin/python3 -m venv --system-site-packages` "
             "so that it sees them.")
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    cmake = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(skyglean\s+VERSION\s+([0-9.]+)", cmake).group(1)


class CMakeBuild(build_ext):
    """Builds skyglean_python with CMake and copies the module where setuptools wants it."""

    def build_extension(self, ext):
        build = ROOT / "build" / "setuptools" / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(
            ["cmake", "-S", str(ROOT), "-B", str(build), *generator,
             "-DCMAKE_BUILD_TYPE=Release", "-DSKYGLEAN_TESTS=OFF",
             f"-DPython3_EXECUTABLE={sys.executable}",
             f"-Dpybind11_DIR={pybind11.get_cmake_dir()}"],
            check=True)
        jobs = os.environ.get("SKYGLEAN_BUILD_JOBS")
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "skyglean_python",
             *(["--parallel", jobs] if jobs else ["--parallel"])],
            check=True)
        built = sorted((build / "python" / "skyglean").glob("_skyglean*.so"))
        if not built:
            raise RuntimeError(f"CMake did not build the module for {sys.executable}: see its "
                               "output above (pybind11-dev, python3-pybind11 and python3-dev "
                               "are needed)")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(
    name="skyglean",
    version=project_version(),
    description="Decoder for METAR and SPECI aviation routine weather reports",
    packages=["skyglean"],
    package_dir={"": "python"},
    package_data={"skyglean": ["__init__.pyi", "py.typed"]},
    ext_modules=[Extension("skyglean._skyglean", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    python_requires=">=3.9",
    zip_safe=False,
    options={"build": {"build_base": "build/setuptools"}, "egg_info": {"egg_base": "build/setuptools"}},
)
